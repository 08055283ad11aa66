// Regular expressions over UTF-8 text with named groups (names may repeat across alternatives) and
// a search for every match of a subject, as the game's CSV reading needs them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RegexOptions {
    /// Only named groups capture; plain parentheses only group.
    bool explicitCapture = false;
};

/// One match: the whole matched text and its groups, as views into the subject given to the search.
class RegexMatch {
public:
    std::string_view text() const { return text_; }
    /// Byte offset of the match in the subject.
    size_t position() const { return position_; }
    /// The text a named group captured: of the groups with that name, the first that took part in
    /// the match. None when no group of that name took part (or the name is unknown).
    std::optional<std::string_view> group(std::string_view name) const;
    /// Byte offset in the subject of what group(name) returns, when it returns something.
    std::optional<size_t> groupPosition(std::string_view name) const;

private:
    friend class Regex;
    struct Span {
        size_t start;
        size_t end;
    };
    std::string_view subject_;
    std::string_view text_;
    size_t position_ = 0;
    std::vector<std::optional<Span>> groups_; // by group number; 0 is the whole match
    using NameTable = std::map<std::string, std::vector<int>, std::less<>>;
    std::shared_ptr<const NameTable> names_; // group numbers by name, shared with the pattern
    const std::optional<Span>* firstTaken(std::string_view name) const;
};

class Regex {
public:
    /// Compiles the pattern; an invalid one gives a Regex that matches nothing and reports error().
    explicit Regex(std::string_view pattern, RegexOptions options = {});
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool valid() const;
    /// Why the pattern did not compile (with the offset), empty when it did.
    const std::string& error() const;

    /// Every match from left to right, each search starting where the previous match ended; after
    /// an empty match the next one starts one character later, so the search always ends.
    std::vector<RegexMatch> findAll(std::string_view subject) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
