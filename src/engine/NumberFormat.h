// Whole numbers with the digit grouping of the player's locale ("n0"): 1,234,567 in English,
// 1.234.567 in German, 1 234 567 in French (narrow no-break space).
#pragma once

#include <string>

namespace engine {

/// Groups the digits by the locale's convention. `locale` is a language tag or POSIX locale name
/// ("de", "fr-CA", "pt_BR.UTF-8"); unknown or empty locales group like English.
std::string formatNumberN0(long long value, const std::string& locale);
/// Groups by the device locale (see deviceNumberLocale()).
std::string formatNumberN0(long long value);
/// The locale numbers are written in: LC_ALL, else LC_NUMERIC, else LANG; "en" when none is set
/// or it is "C"/"POSIX".
std::string deviceNumberLocale();

} // namespace engine
