#include "engine/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine {

struct Regex::Impl {
    pcre2_code* code = nullptr;
    std::string error;
    std::shared_ptr<const RegexMatch::NameTable> names;

    ~Impl() {
        if (code) pcre2_code_free(code);
    }
};

Regex::Regex(std::string_view pattern, RegexOptions options) : impl_(std::make_unique<Impl>()) {
    // Invalid UTF-8 in a subject then simply fails to match there instead of failing the search.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DUPNAMES;
    if (options.explicitCapture) flags |= PCRE2_NO_AUTO_CAPTURE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &errorCode,
                                &errorOffset, nullptr);
    auto names = std::make_shared<RegexMatch::NameTable>();
    if (!impl_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        impl_->error = std::string(reinterpret_cast<const char*>(message)) + " at offset " + std::to_string(errorOffset);
        impl_->names = std::move(names);
        return;
    }
    pcre2_jit_compile(impl_->code, PCRE2_JIT_COMPLETE); // optional speed-up; the interpreter remains

    // Name table entries: a two-byte big-endian group number, then the zero-terminated name.
    uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(impl_->code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(impl_->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(impl_->code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + static_cast<size_t>(i) * entrySize;
        int number = (entry[0] << 8) | entry[1];
        (*names)[reinterpret_cast<const char*>(entry + 2)].push_back(number);
    }
    impl_->names = std::move(names);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::valid() const { return impl_->code != nullptr; }
const std::string& Regex::error() const { return impl_->error; }

std::vector<RegexMatch> Regex::findAll(std::string_view subject) const {
    std::vector<RegexMatch> matches;
    if (!impl_->code) return matches;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
    if (!data) return matches;
    auto subjectPtr = reinterpret_cast<PCRE2_SPTR>(subject.data());
    const size_t length = subject.size();
    size_t start = 0;
    uint32_t flags = 0;
    // The first call checks the subject's UTF-8 from its start to its end; checking it again on
    // every later call would make a subject with many matches cost its length squared.
    uint32_t checked = 0;
    while (start <= length) {
        int rc = pcre2_match(impl_->code, subjectPtr, length, start, flags | checked, data, nullptr);
        checked = PCRE2_NO_UTF_CHECK;
        if (rc == PCRE2_ERROR_NOMATCH && flags != 0) {
            // No non-empty match where the last empty one was: move on by one whole character.
            flags = 0;
            ++start;
            while (start < length && (static_cast<unsigned char>(subject[start]) & 0xC0) == 0x80) ++start;
            continue;
        }
        if (rc < 0) break; // no further match, or the matcher's limits were reached
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        uint32_t pairs = pcre2_get_ovector_count(data);
        RegexMatch m;
        m.subject_ = subject;
        m.position_ = ov[0];
        m.text_ = subject.substr(ov[0], ov[1] - ov[0]);
        m.names_ = impl_->names;
        m.groups_.resize(pairs);
        for (uint32_t g = 0; g < pairs && g < static_cast<uint32_t>(rc); ++g)
            if (ov[2 * g] != PCRE2_UNSET) m.groups_[g] = RegexMatch::Span{ov[2 * g], ov[2 * g + 1]};
        matches.push_back(std::move(m));
        start = ov[1];
        flags = ov[0] == ov[1] ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    }
    pcre2_match_data_free(data);
    return matches;
}

const std::optional<RegexMatch::Span>* RegexMatch::firstTaken(std::string_view name) const {
    if (!names_) return nullptr;
    auto it = names_->find(name);
    if (it == names_->end()) return nullptr;
    for (int number : it->second)
        if (number < static_cast<int>(groups_.size()) && groups_[number]) return &groups_[number];
    return nullptr;
}

std::optional<std::string_view> RegexMatch::group(std::string_view name) const {
    const auto* span = firstTaken(name);
    if (!span) return std::nullopt;
    return subject_.substr((*span)->start, (*span)->end - (*span)->start);
}

std::optional<size_t> RegexMatch::groupPosition(std::string_view name) const {
    const auto* span = firstTaken(name);
    if (!span) return std::nullopt;
    return (*span)->start;
}

} // namespace engine
