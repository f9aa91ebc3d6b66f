// Pictures of the shown frame for looking at by eye, written to the folder $EC_SCREENSHOT_DIR names.
#pragma once

#include <string>

namespace testing_support {

// The folder pictures go to, or null when EC_SCREENSHOT_DIR is unset (tests that only take pictures skip
// then).
const char* PictureFolder();

// Writes the shown frame as <folder>/<name>.png when a folder is set; a failed write fails the test.
void SavePicture(const std::string& name);

} // namespace testing_support
