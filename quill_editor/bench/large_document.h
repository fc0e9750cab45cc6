// A 5,000-operation document and the change event that carries it, for the editor's benchmarks.
#pragma once

#include <string>

#include "quill_editor/protocol/protocol_types.h"

namespace korvella::quill::bench {

// 5,000 operations: plain and marked text, line formats, mentions, emoji, images and videos.
inline Json largeDocument() {
  Json content = Json::array();
  // Each turn adds exactly one operation, so i runs from 0 to 4998 and the closing newline below
  // brings the total to 5,000. The last turn has 4998 % 8 = 6, a video: kinds 0 to 6 occur 625
  // times each and the list newline 624 times.
  for (int i = 0; content.size() < 4999; ++i) {
    switch (i % 8) {
      case 0:
        content.push_back({{"insert", "Paragraph text number " + std::to_string(i)}});
        break;
      case 1:
        content.push_back({{"insert", "bold words"}, {"attributes", {{"bold", true}, {"italic", true}}}});
        break;
      case 2:
        content.push_back(
            {{"insert", "a link"}, {"attributes", {{"link", "https://example.com/p/" + std::to_string(i)}}}});
        break;
      case 3:
        // An embed is an object under insert, where text is a plain string. The ids run from 1003
        // to 5995, so they all have four digits.
        content.push_back({{"insert", {{"mention", std::to_string(1000 + i)}}},
                           {"attributes", {{"sign", "!"}, {"displayText", "Member"}}}});
        break;
      case 4:
        content.push_back({{"insert", {{"emoji", "smile"}}}});
        break;
      case 5:
        // Adding 100000 keeps the suffix at six digits, from 100005 to 104997.
        content.push_back(
            {{"insert", {{"image", "kvl-local-media://3f2c9a44-0d6b-4c1e-9e55-" + std::to_string(100000 + i)}}},
             {"attributes", {{"width", "640"}, {"height", "480"}, {"mimeType", "image/png"}, {"fileSize", 20480}}}});
        break;
      case 6:
        content.push_back({{"insert", {{"video", "https://cdn.example.com/v/" + std::to_string(i) + ".mp4"}}},
                           {"attributes",
                            {{"width", "1280"},
                             {"height", "720"},
                             {"mimeType", "video/mp4"},
                             {"fileSize", 1048576},
                             {"duration", 12}}}});
        break;
      default:
        content.push_back({{"insert", "\n"}, {"attributes", {{"list", "bullet"}, {"indent", 1}}}});
        break;
    }
  }
  // A Delta document ends with a newline, which also closes the line that the last video stands
  // on.
  content.push_back({{"insert", "\n"}});
  return Json{{"title", "A long post"}, {"content", std::move(content)}};
}

// Builds the whole document again on each call, so callers take the text once, before their timed
// loop.
inline std::string changeText() {
  return Json{{"version", 2}, {"kind", "event"}, {"type", "change"}, {"payload", {{"snapshot", largeDocument()}}}}
      .dump();
}

}  // namespace korvella::quill::bench
