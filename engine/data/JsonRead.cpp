/*
 * Turns text or a file into a DOM under a size cap and a depth cap, and makes short previews of
 * values for messages. A file passes through ReadFile to Parse, which drives nlohmann's SAX
 * parser; its events reach DomBuilder, which assembles containers on a stack of frames. Parse
 * hands the result over only after the whole text was accepted. The sorted and the ordered DOM
 * share these templates, and the exported overloads just pick the type.
 */
#include "engine/data/JsonRead.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/FileIO.h"
#include "engine/data/Json.h"

namespace engine {

namespace {

template <class J>
constexpr bool kOrdered = std::is_same_v<J, nlohmann::ordered_json>;

// SAX handler that builds the DOM bottom-up: a container is assembled in its frame and moved into
// its parent once complete, so no member is ever copied.
template <class J>
class DomBuilder {
public:
    using string_t = typename J::string_t;

    // The builder keeps a reference to `root`, so `root` must outlive it.
    DomBuilder(J& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool v) { return Put(J(v)); }
    bool number_integer(typename J::number_integer_t v) { return Put(J(v)); }
    bool number_unsigned(typename J::number_unsigned_t v) { return Put(J(v)); }
    bool number_float(typename J::number_float_t v, const string_t&) { return Put(J(v)); }
    bool string(string_t& v) { return Put(J(std::move(v))); }
    bool binary(typename J::binary_t& v) { return Put(J::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(true); }
    bool key(string_t& k) {
        // The key waits in its frame until the value is complete. In {"a":{"b":1}} the inner
        // object has its own frame, so "b" cannot overwrite the waiting "a".
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        // The frame comes off the stack before Put, so the finished object lands in its parent, or
        // in root_ when no frame is left.
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        return Put(MakeObject(std::move(f.members)));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        J a = J::array();
        a.template get_ref<typename J::array_t&>() = std::move(f.items);
        return Put(std::move(a));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // A number too large for a double, such as 1e999, is reported by the parser through this
        // call too.
        error = JsonError::Malformed;
        // The parser quotes the offending input, which may itself be malformed UTF-8.
        message = "malformed JSON: " + SanitizeUtf8(ex.what());
        return false;
    }

    JsonError error = JsonError::None;
    std::string message;

private:
    // One container still being read: an object fills `members` using `key`, an array fills
    // `items`.
    struct Frame {
        bool object = false;
        string_t key;
        std::vector<std::pair<string_t, J>> members;
        std::vector<J> items;
    };

    bool Open(bool object) {
        // Tested before the push, so the size counts the containers already open. With a cap of 2,
        // [[1]] passes at sizes 0 and 1, and a third bracket stops at 2. Returning false ends the
        // parse without a parse_error call, so the error set here stands.
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            error = JsonError::TooDeep;
            message = "nested deeper than the " + std::to_string(maxDepth_) + "-level cap";
            return false;
        }
        frames_.emplace_back();
        frames_.back().object = object;
        return true;
    }

    bool Put(J&& v) {
        // With no container open, the value is the document itself.
        if (frames_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& top = frames_.back();
        if (top.object) top.members.emplace_back(std::move(top.key), std::move(v));
        else top.items.push_back(std::move(v));
        return true;
    }

    static J MakeObject(std::vector<std::pair<string_t, J>>&& members) {
        J obj = J::object();
        auto& map = obj.template get_ref<typename J::object_t&>();
        if constexpr (kOrdered<J>) {
            // A repeated key keeps its first place and takes the last value.
            std::unordered_map<std::string_view, std::size_t> seen;
            // Working on the underlying vector skips ordered_map's own insertion, which searches
            // all earlier keys each time. Duplicates must therefore be settled first:
            // {"a":1,"b":2,"a":3} leaves `order` pointing at members 2 and 1, which gives a:3,
            // b:2.
            auto& list = static_cast<typename J::object_t::Container&>(map);
            list.reserve(members.size());
            std::vector<std::pair<string_t, J>*> order;
            order.reserve(members.size());
            for (std::size_t i = 0; i < members.size(); ++i) {
                auto [it, fresh] = seen.try_emplace(members[i].first, order.size());
                if (fresh) order.push_back(&members[i]);
                else order[it->second] = &members[i];
            }
            // Keys are moved only after `seen` is done with the views into them.
            seen.clear();
            for (auto* m : order) list.emplace_back(std::move(m->first), std::move(m->second));
        } else {
            // Assigning through operator[] lets the last value of a repeated key win here as well.
            for (auto& [k, v] : members) map[std::move(k)] = std::move(v);
        }
        return obj;
    }

    J& root_;
    int maxDepth_;
    std::vector<Frame> frames_;
};

template <class J>
JsonParseResult Parse(std::string_view text, J& out, const JsonLimits& limits) {
    JsonParseResult r;
    if (text.size() > limits.maxBytes) {
        r.error = JsonError::TooLarge;
        r.message = "larger than the " + std::to_string(limits.maxBytes) + "-byte cap (" + std::to_string(text.size()) +
                    " bytes)";
        return r;
    }
    // Parsing into a local keeps `out` untouched when the text fails halfway.
    J root;
    DomBuilder<J> builder(root, limits.maxDepth);
    bool ok = J::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || builder.error != JsonError::None) {
        // A stop with no recorded reason still has to be reported as an error, so Malformed is the
        // fallback.
        r.error = builder.error == JsonError::None ? JsonError::Malformed : builder.error;
        r.message = builder.message.empty() ? "malformed JSON" : builder.message;
        return r;
    }
    out = std::move(root);
    return r;
}

template <class J>
JsonParseResult ReadFile(const std::filesystem::path& file, J& out, const JsonLimits& limits) {
    std::string text;
    std::string why;
    // `why` is used only for Failed; the other outcomes have fixed wording.
    switch (ReadFileCapped(file, limits.maxBytes, text, &why)) {
        case FileReadResult::Ok: return Parse(text, out, limits);
        case FileReadResult::TooLarge:
            return {JsonError::TooLarge, "larger than the " + std::to_string(limits.maxBytes) + "-byte cap"};
        case FileReadResult::Missing: return {JsonError::Unreadable, "cannot be read (no such file)"};
        case FileReadResult::Failed: break;
    }
    return {JsonError::Unreadable, "cannot be read (" + why + ")"};
}

// Appends compact text of `value` to `out` until it holds more than `limit` characters. Walks with an
// explicit stack and stops early, so deep or huge values cost only what is shown.
template <class J>
void AppendPreview(const J& value, std::size_t limit, std::string& out) {
    struct Level {
        const J* container;
        typename J::const_iterator it;
    };
    std::vector<Level> stack;
    auto scalar = [&](const J& v) {
        if (v.is_string()) {
            const auto& s = v.template get_ref<const typename J::string_t&>();
            // Taking one byte more than the room left keeps a long string from being copied whole,
            // yet still pushes `out` past the limit so that Preview sees the cut. With limit 48
            // and 10 characters written, at most 39 bytes are taken. Sanitizing follows the cut
            // because the cut may split a character.
            std::size_t room = limit > out.size() ? limit - out.size() : 0;
            AppendJsonString(out, SanitizeUtf8(std::string_view(s).substr(0, room + 1)));
        } else if (v.is_binary()) {
            out += "<binary>";
        } else {
            out += v.dump();
        }
    };
    auto open = [&](const J& v) {
        if (v.is_object() || v.is_array()) {
            out += v.is_object() ? '{' : '[';
            stack.push_back({&v, v.cbegin()});
        } else {
            scalar(v);
        }
    };
    open(value);
    // The limit is tested between steps, so `out` may overshoot it and brackets may stay unclosed;
    // Preview trims the excess.
    while (!stack.empty() && out.size() <= limit) {
        Level& top = stack.back();
        if (top.it == top.container->cend()) {
            out += top.container->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (top.it != top.container->cbegin()) out += ',';
        // This refers into the previewed value, not into `stack`, so it stays valid when open()
        // makes `stack` reallocate.
        const J& child = *top.it;
        if (top.container->is_object()) {
            AppendJsonString(out, top.it.key());
            out += ':';
        }
        ++top.it;
        open(child);  // may grow `stack`; `top` is not used after this
    }
}

template <class J>
std::string Preview(const J& value, std::size_t maxChars) {
    std::string out;
    AppendPreview(value, maxChars, out);
    // Being over the limit is the only sign of a cut. The dots come on top, so the result can
    // reach maxChars + 3 bytes.
    if (out.size() > maxChars) {
        out.resize(maxChars);
        // Do not end inside a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // The lead byte goes after its continuation bytes: if the cut leaves E2 82 of a three-byte
        // character, the loop drops 82 and this line drops E2.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

}  // namespace

JsonParseResult ParseUntrustedJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits) {
    return Parse(text, out, limits);
}
JsonParseResult ParseUntrustedJson(std::string_view text, nlohmann::ordered_json& out, const JsonLimits& limits) {
    return Parse(text, out, limits);
}

JsonParseResult ReadUntrustedJsonFile(const std::filesystem::path& file, nlohmann::json& out, const JsonLimits& limits) {
    return ReadFile(file, out, limits);
}
JsonParseResult ReadUntrustedJsonFile(const std::filesystem::path& file, nlohmann::ordered_json& out,
                                      const JsonLimits& limits) {
    return ReadFile(file, out, limits);
}

std::string JsonPreview(const nlohmann::json& value, std::size_t maxChars) { return Preview(value, maxChars); }
std::string JsonPreview(const nlohmann::ordered_json& value, std::size_t maxChars) { return Preview(value, maxChars); }

}  // namespace engine
