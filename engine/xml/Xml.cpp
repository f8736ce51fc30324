/*
 * Parses XML bytes through pugixml and hands out light element views over the resulting tree.
 * Parse checks size, syntax, DOCTYPE and root count in turn, and at the first failure logs one
 * line through Refuse and returns none. The views hold a raw node pointer into the tree that
 * XmlDocument owns, so they and the strings they return dangle once the document is destroyed.
 */
#include "engine/xml/Xml.h"

#include <pugixml.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace {

pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

void Refuse(std::string_view source, const std::string& why) {
    LogError("XML refused (" + why + "): " + std::string(source));
}

}  // namespace

std::string_view XmlElement::name() const { return node_ ? Node(node_).name() : ""; }

std::string_view XmlElement::text() const { return node_ ? Node(node_).text().get() : ""; }

// The first attribute with that name wins. One that is present but empty yields an engaged empty
// view, so a caller can tell it from a missing one, which yields none.
std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (auto a : Node(node_).attributes())
        if (name == a.name()) return std::string_view(a.value());
    return std::nullopt;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (auto c : Node(node_).children())
        if (c.type() == pugi::node_element) out.push_back(XmlElement(c.internal_object()));
    return out;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> out;
    for (const auto& c : Children())
        if (c.name() == name) out.push_back(c);
    return out;
}

// The special members are defined here because the header only forward-declares
// pugi::xml_document, and unique_ptr needs the full type to destroy it.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::Parse(std::span<const std::uint8_t> bytes, std::string_view source,
                                              std::size_t maxBytes) {
    // Checked before the parser sees the input. A size equal to the limit passes: with the
    // default, 1048576 bytes are parsed and 1048577 are refused.
    if (bytes.size() > maxBytes) {
        Refuse(source, std::to_string(bytes.size()) + " bytes is over the limit of " + std::to_string(maxBytes));
        return std::nullopt;
    }
    XmlDocument doc;
    // parse_doctype only keeps the DOCTYPE as a node so it can be refused;
    // pugixml never expands what it declares either way.
    auto result = doc.doc_->load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result) {
        Refuse(source, std::string(result.description()) + " at byte " + std::to_string(result.offset));
        return std::nullopt;
    }
    int roots = 0;
    for (auto n : doc.doc_->children()) {
        if (n.type() == pugi::node_doctype) {
            Refuse(source, "DOCTYPE is not allowed");
            return std::nullopt;
        }
        if (n.type() == pugi::node_element) ++roots;
    }
    // pugixml also reads fragments; a document has exactly one root.
    if (roots != 1) {
        Refuse(source, roots ? "more than one root element" : "no root element");
        return std::nullopt;
    }
    return doc;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string_view source, std::size_t maxBytes) {
    return Parse(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), source,
                 maxBytes);
}

XmlElement XmlDocument::root() const { return XmlElement(doc_->document_element().internal_object()); }

}  // namespace engine
