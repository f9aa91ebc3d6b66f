// NotificationPayload: one local notification to schedule — how long until it is due, and its texts.
#pragma once

#include <chrono>
#include <string>

struct NotificationPayload {
    std::chrono::seconds After{0};
    std::string Title;
    std::string Body;
    std::string Subtitle;
};
