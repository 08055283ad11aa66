// libFuzzer target: any bytes as the translation table, read the way the game reads it (the
// language manager parsing the packaged or downloaded table), then every language taken in turn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "localisation/CSVParser.h"
#include "localisation/LocalisationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setStderrEnabled(false), true);
    (void)quiet;
    std::string table(reinterpret_cast<const char*>(data), size);

    // No store and no client: nothing is saved or downloaded.
    plonk::LocalisationServices services;
    services.deviceLanguage = "ko";
    plonk::LocalisationManager manager(table, services);
    manager.initialise();
    for (const std::string& language : manager.languages)
        FUZZ_CHECK(manager.localisationsDict.count(language), "every header language has a dictionary");

    const int start = manager.currentLanguageIndex;
    for (int i = 0; i < manager.getNumLanguages(); ++i) {
        manager.switchNextLanguage(false);
        (void)manager.getStringForKey("language_ui");
    }
    FUZZ_CHECK(manager.getNumLanguages() == 0 || manager.currentLanguageIndex == start,
               "switching through every language comes back to the first");

    // The whole text as one row, as the achievements table's rows are read.
    (void)plonk::CSVParser::SplitCsvLine(table);
    return 0;
}
