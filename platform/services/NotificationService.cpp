// The recorded local notification and the id the program was started from.
#include "platform/services/NotificationService.h"

#include "platform/base/KeyValueStore.h"
#include "platform/services/UnixClock.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

// Held in memory for this run, unlike the record itself, which goes through the key-value store.
std::optional<std::string> g_launchIntent;

KeyValueStore& Store() {
    return KeyValueStore::Instance();
}

} // namespace

void NotificationService::SetLaunchIntent(std::optional<std::string> id) {
    g_launchIntent = std::move(id);
}

// Checks the stored record and the clock again on each call and does not use up the id, so the
// answer can change: with a due time of 1000 it is none at 999 and the id from 1000 on.
std::optional<std::string> NotificationService::GetLaunchIntent() {
    if (!g_launchIntent)
        return std::nullopt;
    const std::optional<PendingNotification> pending = Pending();
    if (!pending || pending->id != *g_launchIntent || UnixClock::Now() < pending->dueUnixSeconds)
        return std::nullopt;
    return g_launchIntent;
}

void NotificationService::Send(const PendingNotification& notification) {
    Store().SetString(IdKey, notification.id);
    // Unix seconds outgrow a 32-bit integer; the store keeps them as text.
    Store().SetString(DueKey, std::to_string(notification.dueUnixSeconds));
    Store().SetString(TitleKey, notification.title);
    Store().SetString(SubtitleKey, notification.subtitle);
    Store().SetString(BodyKey, notification.body);
}

// The id key decides whether a record exists, so an id stored as empty text still counts.
std::optional<PendingNotification> NotificationService::Pending() {
    if (!Store().HasKey(IdKey))
        return std::nullopt;
    PendingNotification pending;
    pending.id = Store().GetString(IdKey);
    const std::string due = Store().GetString(DueKey);
    // The whole text must parse: "120x" stops at the x and is rejected, as are empty text and
    // numbers beyond 64 bits.
    const auto [end, error] = std::from_chars(due.data(), due.data() + due.size(), pending.dueUnixSeconds);
    // A record without a readable due time is no notification.
    if (error != std::errc() || end != due.data() + due.size())
        return std::nullopt;
    pending.title = Store().GetString(TitleKey);
    pending.subtitle = Store().GetString(SubtitleKey);
    pending.body = Store().GetString(BodyKey);
    return pending;
}

void NotificationService::CancelAll() {
    // Must list every key Send writes, or old values stay in the store.
    for (const char* key : {IdKey, DueKey, TitleKey, SubtitleKey, BodyKey})
        Store().DeleteKey(key);
}

} // namespace engine
