#pragma once
// The encodings a spreadsheet export comes in, and the conversions between each of them and the
// UTF-8 the command works in. Every conversion round-trips: the bytes of a field read in one
// encoding are written back as the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };

// Whether `bytes` are valid UTF-8, carried across chunks: feed every chunk, then ask.
class Utf8Check {
public:
    void feed(std::string_view bytes);
    // With `atEnd`, a sequence cut by the end of the text counts as invalid.
    bool valid(bool atEnd) const { return m_valid && (!atEnd || m_pending == 0); }

private:
    bool m_valid = true;
    int m_pending = 0;          // continuation bytes still due
    unsigned char m_lowest = 0; // the range the next continuation byte must lie in
    unsigned char m_highest = 0;
};

// Bytes of one encoding to UTF-8, chunk after chunk. Windows-1252's five unassigned bytes
// become the C1 control of the same number, and UTF-16's unpaired surrogates their three-byte
// forms, so that the way back gives the same bytes.
class Decoder {
public:
    explicit Decoder(TextEncoding encoding = TextEncoding::Utf8) : m_encoding(encoding) {}
    // Appends the UTF-8 of `bytes` to `out`; an odd byte or a high surrogate waits for the next.
    void decode(std::string_view bytes, std::string &out);
    // What is left at the end of the text (an odd byte: U+FFFD).
    void finish(std::string &out);

private:
    TextEncoding m_encoding;
    int m_odd = -1;           // a byte of UTF-16 waiting for its pair
    std::uint32_t m_high = 0; // a high surrogate waiting for its low one
};

// The UTF-8 text `text` appended to `out` in `encoding`. A character Windows-1252 cannot hold
// becomes '?'.
void encodeText(std::string_view text, TextEncoding encoding, std::string &out);

// The byte-order mark written before a text of `encoding` that had one.
std::string_view byteOrderMark(TextEncoding encoding);
