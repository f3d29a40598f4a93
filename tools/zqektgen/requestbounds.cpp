/*
 * Checks the four texts of a connection request before it is sent and returns the reason for a
 * refusal as a message, or an empty string when nothing is wrong. requestFault passes each text to
 * requestTextFault in a fixed order and stops at the first fault.
 */
#include "requestbounds.h"

#include "quote.h"

namespace zqtool {

std::string requestTextFault(std::string_view what, std::string_view text) {
    const std::string named = std::string(what) + " " + quoteInput(text);
    // Counts bytes, not characters: 255 pass, while 128 two-byte characters make 256 and are
    // refused. An empty text has no fault here.
    if (text.size() > kRequestTextLimit)
        return named + " is longer than the " + std::to_string(kRequestTextLimit) +
               " bytes a connection record holds";
    if (!isValidUtf8(text)) return named + " is no valid UTF-8";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The text is valid UTF-8 by now, so C2 can only be a lead byte: C2 85 is a C1 control and
        // refused, C2 A0 (a no-break space) passes.
        const bool c1 =
            c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1) return named + " holds a control character";
    }
    return {};
}

std::string requestFault(std::string_view type, std::string_view own, std::string_view ownItem,
                         std::string_view target) {
    const std::pair<const char*, std::string_view> texts[] = {{"the type", type},
                                                              {"the own instance", own},
                                                              {"the own item", ownItem},
                                                              {"the target", target}};
    for (const auto& [what, text] : texts) {
        std::string fault = requestTextFault(what, text);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace zqtool
