// NotificationService: the device's local notifications, as the desktop keeps them.
//
// A desktop has no service that shows a message at a later time with the game closed (its notification
// daemon shows one at once), so the service records: Send keeps the one pending notification — its id, the
// Unix second it is due and its texts — in the key-value store, replacing any earlier one, and CancelAll
// clears it. The game counts as opened from a notification when the program was started with
// --from-notification ID (SetLaunchIntent) and ID names the recorded notification, which is due by then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PendingNotification {
    std::string id;
    std::int64_t dueUnixSeconds = 0;
    std::string title;
    std::string subtitle;
    std::string body;
    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

class NotificationService {
public:
    static constexpr const char* IdKey = "NotificationService_PendingId";
    static constexpr const char* DueKey = "NotificationService_PendingDue";
    static constexpr const char* TitleKey = "NotificationService_PendingTitle";
    static constexpr const char* SubtitleKey = "NotificationService_PendingSubtitle";
    static constexpr const char* BodyKey = "NotificationService_PendingBody";

    // The id the program was started with (--from-notification); none for a plain start.
    static void SetLaunchIntent(std::optional<std::string> id);
    // The id of the notification the game was opened from: the launch id when it names the recorded
    // notification and that is due (UnixClock) — read before CancelAll clears the record. None otherwise.
    static std::optional<std::string> GetLaunchIntent();

    // Records `notification` as the one pending (its due time in Unix seconds).
    static void Send(const PendingNotification& notification);
    // The pending notification, if any.
    static std::optional<PendingNotification> Pending();
    // No notification pending any more.
    static void CancelAll();
};

} // namespace engine
