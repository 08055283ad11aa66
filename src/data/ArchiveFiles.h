// Where an archive's lists live: archive "enemies" is content/Archives/enemies.json together with
// every content/Archives/enemies_<part>.json, so each group of content can list its own entries.
#pragma once

#include <string>
#include <vector>

namespace plonk {

/// The archive's files as resource paths ("Archives/enemies_bosses_maggot_moth_bear_royal"), in file-name order; empty
/// when there are none.
std::vector<std::string> archiveResources(const std::string& contentDirectory, const std::string& archive);

} // namespace plonk
