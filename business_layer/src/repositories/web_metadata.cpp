/*
 * Parses the page with Gumbo, walks the tree once to note the first candidate from each source,
 * then picks each field by the order of those sources. The walk keeps bare pointers into the parse
 * tree, so the picking, which copies the winners into strings, has to finish before the tree is
 * destroyed. A null pointer means the tag was not met, while an empty string means it was met
 * without content; the picking relies on that difference.
 */
#include "business_layer/src/repositories/web_metadata.h"

#include <gumbo.h>

#include <array>
#include <vector>

namespace korvella::bl {
namespace {

const char* attribute(const GumboElement& e, const char* name) {
  const GumboAttribute* a = gumbo_get_attribute(&e.attributes, name);
  return a ? a->value : nullptr;
}

// Copies the text without its outer blanks: " A \n" gives "A". Null or all-blank text gives
// nullopt, which lets the next source have its turn.
std::optional<std::string> nonBlank(const char* text) {
  if (!text) return std::nullopt;
  std::string_view v(text);
  constexpr std::string_view blanks = " \t\n\r\f\v";
  const auto first = v.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = v.find_last_not_of(blanks);
  return std::string(v.substr(first, last - first + 1));
}

std::optional<std::string> firstNonBlank(std::initializer_list<const char*> texts) {
  for (const char* t : texts)
    if (auto v = nonBlank(t)) return v;
  return std::nullopt;
}

// The first match of each wanted meta attribute, gathered in one walk.
struct MetaScan {
  // og:title, og:description, og:image by "property"
  std::array<const char*, 3> og{};
  // twitter:* by "name", and by "property" as the fallback
  std::array<const char*, 3> twitterByName{};
  std::array<const char*, 3> twitterByProperty{};
  const char* headTitle = nullptr;
  // Set by the first head title even when that title is empty, so a later one cannot take its
  // place.
  bool headTitleSeen = false;
  const char* headDescription = nullptr;
  std::string titleText;
};

// Index 0 is the title, 1 the description and 2 the image, here, in the MetaScan arrays and in
// readWebMetadata; the order must change in all of them together.
constexpr std::array<const char*, 3> kOg{"og:title", "og:description", "og:image"};
constexpr std::array<const char*, 3> kTwitter{"twitter:title", "twitter:description", "twitter:image"};

void takeFirst(std::array<const char*, 3>& found, const std::array<const char*, 3>& names, const char* key,
               const char* content) {
  if (!key) return;
  // A match with no content stores "" and so still fills the slot: later tags with the same key
  // are passed over.
  for (size_t i = 0; i < names.size(); ++i)
    if (!found[i] && std::string_view(key) == names[i]) found[i] = content ? content : "";
}

void textOf(const GumboNode* node, std::string& out) {
  if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
    out += node->v.text.text;
    return;
  }
  if (node->type != GUMBO_NODE_ELEMENT) return;
  const GumboVector& children = node->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) textOf(static_cast<const GumboNode*>(children.data[i]), out);
}

void walk(const GumboNode* root, MetaScan& scan) {
  // Iterative pre-order walk: deep documents must not exhaust the stack.
  std::vector<std::pair<const GumboNode*, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [node, inHead] = stack.back();
    stack.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    const GumboElement& e = node->v.element;
    if (e.tag == GUMBO_TAG_META) {
      const char* content = attribute(e, "content");
      const char* property = attribute(e, "property");
      const char* name = attribute(e, "name");
      takeFirst(scan.og, kOg, property, content);
      takeFirst(scan.twitterByName, kTwitter, name, content);
      takeFirst(scan.twitterByProperty, kTwitter, property, content);
      if (inHead && !scan.headDescription && name && std::string_view(name) == "description")
        scan.headDescription = content ? content : "";
    } else if (e.tag == GUMBO_TAG_TITLE && inHead && !scan.headTitleSeen) {
      scan.headTitleSeen = true;
      textOf(node, scan.titleText);
    }
    const bool childInHead = inHead || e.tag == GUMBO_TAG_HEAD;
    // Pushed last to first so that the stack pops children in document order, on which every
    // "first match" rests. The i-- > 0 form also copes with an unsigned length of 0.
    for (unsigned i = e.children.length; i-- > 0;)
      stack.emplace_back(static_cast<const GumboNode*>(e.children.data[i]), childInHead);
  }
}

}  // namespace

WebMetadata readWebMetadata(std::string_view html) {
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  MetaScan scan;
  walk(output->root, scan);
  WebMetadata m;
  const char* twitter[3];
  // A "name" tag wins by being present, even when blank: "" by name beside "P" by property yields
  // "", and the field moves on to its next source.
  for (int i = 0; i < 3; ++i) twitter[i] = scan.twitterByName[i] ? scan.twitterByName[i] : scan.twitterByProperty[i];
  m.title = firstNonBlank({scan.og[0], twitter[0], scan.headTitleSeen ? scan.titleText.c_str() : nullptr});
  m.description = firstNonBlank({scan.og[1], twitter[1], scan.headDescription});
  m.image = firstNonBlank({scan.og[2], twitter[2]});
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return m;
}

}  // namespace korvella::bl
