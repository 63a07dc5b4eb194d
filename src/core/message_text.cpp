/*
 * Writes text between „ and “ for use in messages. One loop walks the UTF-8 text character by
 * character, spells control characters as escapes and copies the rest. The two public functions
 * share that loop and differ only in the limit they hand it.
 */
#include "message_text.h"

namespace spiegel {

namespace {

// Bytes of the UTF-8 character starting with `lead` (1 for a stray byte).
std::size_t CharBytes(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

void AppendVisible(std::string& out, char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  switch (c) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      out += "\\x";
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
  }
}

std::string Quote(std::string_view text, std::size_t maxChars) {
  std::string out = "„";
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++chars) {
    // Tested only while text remains, so 40 characters under a limit of 40 stay whole and the 41st
    // brings the "…". An escape such as \x1B counts as one character.
    if (chars == maxChars) {
      out += "…";
      break;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      AppendVisible(out, text[i]);
      ++i;
      continue;
    }
    // A character cut off by the end of the text takes just the bytes that are left.
    const std::size_t n = std::min(CharBytes(c), text.size() - i);
    out.append(text.substr(i, n));
    i += n;
  }
  return out + "“";
}

}  // namespace

std::string QuotedName(std::string_view text) {
  return Quote(text, std::string_view::npos);
}

std::string QuotedValue(std::string_view text) {
  return Quote(text, kMaxQuotedChars);
}

}  // namespace spiegel
