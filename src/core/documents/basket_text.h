// The text conversions of the basket page.
//
// The basket's texts come from the server as UTF-8. Older data may hold text that was sent as
// UTF-8 bytes taken for characters of the system code page (Windows-1250), which the page undoes;
// text that is already right is never damaged by that step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zunar::documents {

// "Server UTF-8 decoding": the text converted to the system code page, and those bytes read as
// UTF-8. When the bytes are not UTF-8, or the text has characters the code page lacks, the text
// is already plain and comes back unchanged (so "Zażółć" stays "Zażółć", and "ZaĹĽĂłĹ‚Ä‡"
// becomes "Zażółć").
std::string ServerUtf8Decoding(std::string_view text);

// The inverse, as the "DO_OPIS" texts are sent: the text's UTF-8 bytes each taken as a character
// of the system code page (Windows-1250), so "ą" (bytes C4 85) goes as "Ä…". The five bytes that
// code page leaves undefined stand for the control characters of the same value, as Windows reads
// them, so every text survives the way there and back.
std::string ServerUtf8Encoding(std::string_view text);

// What a server does with such a text: each character back to its code-page byte, the bytes read
// as UTF-8. nullopt when the text is not of that form (a character the code page lacks, or bytes
// that are no UTF-8).
std::optional<std::string> UndoServerUtf8Encoding(std::string_view text);

// "Code-page round trip": Toansi (the current language's code page) read back in the system code
// page; characters the code page lacks become "?".
std::string CodePageRoundTrip(std::string_view text);

// Text stored into an 8-bit field of the basket tables: converted with Toansi and cut to `width`
// bytes.
std::string StoreText(std::string_view text, std::size_t width);

}  // namespace zunar::documents
