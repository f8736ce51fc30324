// XML documents over pugixml, for data files that arrive as XML (gesture
// templates). Input is untrusted: it is size-capped, parsed with the default
// options only (the five predefined entities and character references), and a
// document carrying a DOCTYPE is refused, so declared entities never expand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// A view of one element; valid while its document lives. A default one is
// none and answers every query with nothing.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }

    std::string_view name() const;
    // The text of the element's first text or CDATA child, entities decoded.
    std::string_view text() const;
    std::optional<std::string_view> Attribute(std::string_view name) const;
    // Child elements in document order (text and comments skipped); with a
    // name, only those of that name.
    std::vector<XmlElement> Children() const;
    std::vector<XmlElement> Children(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t(1) << 20;

    // None, with one error line naming `source` and the reason, for input
    // over `maxBytes`, malformed input, a DOCTYPE, or not exactly one root element.
    static std::optional<XmlDocument> Parse(std::span<const std::uint8_t> bytes, std::string_view source,
                                            std::size_t maxBytes = kDefaultMaxBytes);
    static std::optional<XmlDocument> Parse(std::string_view text, std::string_view source,
                                            std::size_t maxBytes = kDefaultMaxBytes);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    XmlElement root() const;

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace engine
