// Pictures of the shown frame for looking at by eye.
#include "tests/support/Pictures.h"

#include "platform/render/Display.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

const char* PictureFolder() {
    return std::getenv("EC_SCREENSHOT_DIR");
}

void SavePicture(const std::string& name) {
    const char* folder = PictureFolder();
    if (!folder)
        return;
    std::string error;
    EXPECT_TRUE(engine::Display::SaveScreenshot(std::string(folder) + "/" + name + ".png", &error)) << error;
}

} // namespace testing_support
