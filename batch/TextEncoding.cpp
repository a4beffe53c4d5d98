/*
 * Checks bytes for valid UTF-8 and converts text between UTF-8 and the other encodings. Utf8Check
 * and Decoder work chunk after chunk: what a chunk's end cuts waits in their members, so one
 * object serves one text, its chunks fed in order, and Decoder::finish must follow the last
 * decode. The way back, encodeText, keeps nothing between calls, so its caller must not split a
 * character over two of them. Both directions share kHigh, which makes them inverse for the bytes
 * 0x80 to 0x9F.
 */
#include "batch/TextEncoding.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// Windows-1252's bytes 0x80..0x9F; the five it leaves unassigned keep their own number.
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Surrogates are not refused: U+D800 comes out as ED A0 80, the form nextCharacter reads back. An
// ordinary case, U+20AC, gives E2 82 AC.
void appendUtf8(std::uint32_t c, std::string &out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The next character of `text` from `i`, surrogates' three-byte forms included; U+FFFD for a
// byte that starts none.
std::uint32_t nextCharacter(std::string_view text, std::size_t &i)
{
    const unsigned char b = static_cast<unsigned char>(text[i++]);
    if (b < 0x80)
        return b;
    // The lead byte tells how many bytes follow; -1 marks a continuation byte, which cannot start
    // a character.
    const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    // Just the lead byte has been consumed here, so the caller's loop still moves on.
    if (more < 0 || i + std::size_t(more) > text.size())
        return 0xFFFD;
    // The mask drops the length bits of the lead byte: 0x1F for one byte to follow, 0x0F for two,
    // 0x07 for three.
    std::uint32_t c = b & (0x3F >> more);
    for (int k = 0; k < more; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return c;
}

void appendUnit(std::uint16_t unit, bool big, std::string &out)
{
    const char high = char(unit >> 8), low = char(unit & 0xFF);
    out += big ? high : low;
    out += big ? low : high;
}

} // namespace

void Utf8Check::feed(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (m_valid && i < n) {
        if (m_pending > 0) {
            const unsigned char b = static_cast<unsigned char>(bytes[i++]);
            // The narrowed range concerns the first continuation byte alone; those after it go
            // back to 80..BF.
            m_valid = b >= m_lowest && b <= m_highest;
            m_lowest = 0x80;
            m_highest = 0xBF;
            --m_pending;
            continue;
        }
        // Most of a file is ASCII: eight bytes at a time, straight to the first that is not.
        std::uint64_t high = 0;
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // An ASCII byte has its top bit clear, so a zero result means eight ASCII bytes.
            high = word & 0x8080808080808080u;
            if (high != 0)
                break;
            i += 8;
        }
        // On a little-endian machine the first byte in memory is the lowest of the word: if the
        // third is the first above 0x7F, the lowest set bit is 23, and 23 / 8 skips two bytes.
        // Other machines, and the last bytes short of a word, go one by one.
        if (high != 0 && std::endian::native == std::endian::little)
            i += std::size_t(std::countr_zero(high) / 8);
        else
            while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80)
                ++i;
        if (i == n)
            return;
        const unsigned char b = static_cast<unsigned char>(bytes[i++]);
        m_lowest = 0x80;
        m_highest = 0xBF;
        // C0 and C1 could start only overlong forms, so they fall through to the invalid case.
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_pending = 2;
            if (b == 0xE0)
                m_lowest = 0xA0; // no overlong form
            if (b == 0xED)
                m_highest = 0x9F; // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_pending = 3;
            // F0 followed by less than 0x90 would be an overlong form of a character below
            // U+10000.
            if (b == 0xF0)
                m_lowest = 0x90;
            // F4 90 would start U+110000, past the last code point.
            if (b == 0xF4)
                m_highest = 0x8F;
        } else {
            m_valid = false;
        }
    }
}

void Decoder::decode(std::string_view bytes, std::string &out)
{
    switch (m_encoding) {
    case TextEncoding::Utf8:
        out.append(bytes);
        return;
    case TextEncoding::Windows1252:
        for (const char ch : bytes) {
            const unsigned char b = static_cast<unsigned char>(ch);
            if (b < 0x80)
                out += ch;
            else
                appendUtf8(b < 0xA0 ? kHigh[b - 0x80] : b, out);
        }
        return;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        break;
    }
    const bool big = m_encoding == TextEncoding::Utf16BigEndian;
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (m_odd < 0) {
            m_odd = b;
            continue;
        }
        const std::uint32_t unit =
            big ? (std::uint32_t(m_odd) << 8 | b) : (std::uint32_t(b) << 8 | std::uint32_t(m_odd));
        m_odd = -1;
        if (m_high != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                appendUtf8(0x10000 + ((m_high - 0xD800) << 10) + (unit - 0xDC00), out);
                m_high = 0;
                continue;
            }
            // The waiting surrogate has no partner: it is written alone, then the present unit is
            // judged afresh, since it may itself be a high surrogate.
            appendUtf8(m_high, out);
            m_high = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_high = unit;
        else
            appendUtf8(unit, out);
    }
}

void Decoder::finish(std::string &out)
{
    // The surrogate came before the odd byte, so it goes out first.
    if (m_high != 0)
        appendUtf8(m_high, out);
    if (m_odd >= 0)
        appendUtf8(0xFFFD, out);
    m_high = 0;
    m_odd = -1;
}

void encodeText(std::string_view text, TextEncoding encoding, std::string &out)
{
    if (encoding == TextEncoding::Utf8) {
        out.append(text);
        return;
    }
    const bool big = encoding == TextEncoding::Utf16BigEndian;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80 && encoding == TextEncoding::Windows1252) {
            out += text[i++];
            continue;
        }
        const std::uint32_t c = nextCharacter(text, i);
        if (encoding != TextEncoding::Windows1252) {
            if (c >= 0x10000) {
                // The reverse of the decoder's sum: U+1F600 less 0x10000 is 0xF600, whose upper
                // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
                appendUnit(std::uint16_t(0xD800 + ((c - 0x10000) >> 10)), big, out);
                appendUnit(std::uint16_t(0xDC00 + ((c - 0x10000) & 0x3FF)), big, out);
            } else {
                // An unpaired surrogate kept by the decoder returns here as the unit it was.
                appendUnit(std::uint16_t(c), big, out);
            }
            continue;
        }
        char byte = '?';
        if (c >= 0xA0 && c <= 0xFF) {
            byte = char(c);
        } else {
            // The position in the table gives the byte: U+20AC is at 0, hence 0x80. Without a
            // match the '?' stays.
            for (std::size_t k = 0; k < kHigh.size(); ++k)
                if (kHigh[k] == c)
                    byte = char(0x80 + k);
        }
        out += byte;
    }
}

std::string_view byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "\xEF\xBB\xBF";
    case TextEncoding::Windows1252:
        break;
    case TextEncoding::Utf16LittleEndian:
        return "\xFF\xFE";
    case TextEncoding::Utf16BigEndian:
        return "\xFE\xFF";
    }
    return {};
}
