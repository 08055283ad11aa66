// What the game knows about the device it runs on: for analytics, support mail and language choice.
#pragma once

#include <string>

namespace engine {

class Preferences;

/// The game's version text, sent with analytics and in the HTTP user agent.
inline constexpr const char* APP_VERSION = "1.0.0";
/// Preferences key of the device's generated identifier.
inline constexpr const char* DEVICE_ID_KEY = "deviceUniqueId";

struct DeviceInfo {
    /// Hardware model as the system names it, or "Desktop (<machine>)" when it does not.
    std::string model;
    /// Platform name and kernel release, e.g. "Linux 6.1.0-18-amd64".
    std::string operatingSystem;
    /// 32 lower-case hex digits, generated on first start and kept in the preferences.
    std::string uniqueId;
    /// The user's first preferred language, ISO 639 lower case ("ko"); "en" when none is set.
    std::string language;
    /// Country of that preference, ISO 3166 upper case ("KR"), or empty.
    std::string country;
    /// First IPv4 address of an interface that is up and not loopback; "127.0.0.1" when none.
    std::string localIpAddress;
    std::string appVersion;

    /// Reads the device; creates, stores and flushes the unique id on the first call for a store.
    static DeviceInfo collect(Preferences& preferences);
};

} // namespace engine
