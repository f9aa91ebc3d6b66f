// The command line: the input split at NUL bytes into arguments. Every bad value is one line of error.
#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    std::vector<std::string> args;
    std::string_view rest = fuzz::Text(data, size);
    while (!rest.empty() && args.size() < 64) {
        const auto end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // Files named on the command line are read (--set KEY=@FILE, --replay); the machine's devices are not
    // what is tested here (/dev/stdin would wait for ever, /dev/zero never ends).
    for (const std::string& arg : args)
        if (arg.find("/dev") != std::string::npos || arg.find("/proc") != std::string::npos ||
            arg.find("/sys") != std::string::npos)
            return 0;
    const app::ParseResult result = app::ParseCommandLine(args);
    fuzz::Expect(result.error.find('\n') == std::string::npos, "an error of more than one line");
    return 0;
}
