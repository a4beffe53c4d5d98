#include "batch/CsvReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

std::array<bool, 256> specials(std::string_view bytes)
{
    std::array<bool, 256> special{};
    for (const char c : bytes)
        special[static_cast<unsigned char>(c)] = true;
    return special;
}

// The bytes that end a run of plain text inside quotes, and of a row too long.
const std::array<bool, 256> kSpecialInQuotes = specials("\"\r\n");
const std::array<bool, 256> kLineEnd = specials("\r\n");

} // namespace

CsvReader::CsvReader(Callback callback) : m_callback(std::move(callback)) {}

// The tables of a separator's bytes; 0 until the first line shows which it is.
void CsvReader::setSeparator(char separator)
{
    m_separator = separator;
    m_plainKind = {};
    m_plainKind[static_cast<unsigned char>(separator)] = kSeparator;
    m_plainKind['"'] = m_plainKind['\r'] = m_plainKind['\n'] = kOther;
    m_special =
        separator != 0 ? specials(std::string{'"', '\r', '\n', separator}) : specials("\"\r\n;,\t");
}

void CsvReader::begin(char separator)
{
    m_text.clear();
    m_ends.clear();
    m_quoted.clear();
    m_raw.clear();
    m_toReread.clear();
    m_rereadPos = m_size = 0;
    m_lines = 0;
    m_rowStartLine = 1;
    m_openQuote = 0;
    setSeparator(separator);
    m_crSeen = m_inQuotes = m_quoteSeen = m_pendingReturn = false;
    m_begun = m_tooLong = m_fieldQuoted = m_quoteInText = m_anyQuoted = false;
    m_fieldStart = true;
}

void CsvReader::finish()
{
    while (m_inQuotes) {
        if (m_quoteSeen) {
            closeQuotes(); // the text's last byte was the closing quote
            break;
        }
        unclosedQuote(true);
        reread();
    }
    if (m_pendingReturn) {
        m_pendingReturn = false;
        endRow("\r");
    } else if (m_begun) {
        endRow({});
    }
}

std::vector<std::string> CsvReader::firstRow(std::string_view text, char separator)
{
    std::vector<std::string> fields;
    bool done = false;
    CsvReader reader([&](const ReadRow &row) {
        if (done)
            return;
        done = true;
        for (std::size_t i = 0; i < row.fieldCount(); ++i)
            fields.emplace_back(row.field(i));
    });
    reader.begin(separator);
    reader.feed(text.data(), text.size());
    reader.finish();
    return fields;
}

bool CsvReader::plainLine(const char *bytes, std::size_t n)
{
    // Most rows are one line without a quote: found and split in one pass.
    const std::size_t max = std::min(n, kLimit);
    std::size_t k = 0;
    for (; k < max; ++k) {
        const std::uint8_t kind = m_plainKind[static_cast<unsigned char>(bytes[k])];
        if (kind == kPlain)
            continue;
        if (kind == kSeparator) {
            m_ends.push_back(std::uint32_t(k));
            continue;
        }
        if (bytes[k] == '\r' && k + 1 < n && bytes[k + 1] == '\n')
            break;
        if (bytes[k] == '\n')
            break;
        m_ends.clear(); // a quote, a CR alone: read byte by byte
        return false;
    }
    if (k == max) {
        m_ends.clear();
        return false;
    }
    const bool crlf = bytes[k] == '\r';
    ++m_lines;
    m_crSeen = false;
    m_lastLine = k + (crlf ? 2 : 1);
    // The row is read in place, from the chunk.
    endRow(crlf ? "\r\n" : "\n", std::string_view(bytes, k));
    return true;
}

void CsvReader::feed(const char *bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n;) {
        if (m_separator != 0 && !m_begun && !m_pendingReturn && !m_inQuotes && !m_quoteSeen &&
            !m_tooLong && m_rereadPos >= m_toReread.size() && m_text.empty() &&
            plainLine(bytes + i, n - i)) {
            i += m_lastLine;
            continue;
        }
        // Most bytes are neither separators, quotes nor line ends: a run of them goes into the
        // field or the quoted text, or past the rest of a row too long, at once.
        const std::array<bool, 256> *special = nullptr;
        std::string *destination = nullptr;
        if (m_pendingReturn || m_quoteSeen) {
            // the next byte decides alone: an LF after the CR, a quote after the quote
        } else if (m_inQuotes) {
            special = &kSpecialInQuotes;
            destination = &m_raw;
        } else if (m_tooLong) {
            special = &kLineEnd;
        } else {
            special = &m_special;
            destination = &m_text;
        }
        std::size_t end = i;
        if (special != nullptr) {
            const std::size_t max = destination == nullptr ? n : std::min(n, i + (kLimit - m_size));
            while (end < max && !(*special)[static_cast<unsigned char>(bytes[end])])
                ++end;
        }
        if (destination == &m_text && end < n && m_separator != 0 && bytes[end] == m_separator &&
            m_size + (end - i) < kLimit) {
            // and the separator that ends the field, the most common of the others
            m_text.append(bytes + i, end - i + 1);
            m_size += end - i + 1;
            m_ends.push_back(std::uint32_t(m_text.size() - 1));
            m_quoted.push_back(0);
            m_fieldStart = true;
            m_crSeen = false;
            m_begun = true;
            i = end + 1;
            continue;
        }
        if (end > i) {
            if (destination != nullptr) {
                destination->append(bytes + i, end - i);
                m_size += end - i;
            }
            m_crSeen = m_fieldStart = false;
            m_begun = true;
            i = end;
            continue;
        }
        byte(bytes[i++]);
        if (m_rereadPos < m_toReread.size())
            reread();
    }
}

void CsvReader::byte(char c)
{
    if (c == '\r' || (c == '\n' && !m_crSeen))
        ++m_lines;
    m_crSeen = c == '\r';
    process(c);
}

void CsvReader::process(char c)
{
    if (m_inQuotes) {
        inQuotes(c);
        return;
    }
    if (m_pendingReturn) {
        m_pendingReturn = false;
        if (c == '\n') {
            endRow("\r\n");
            return;
        }
        endRow("\r");
    }
    if (c == '\r') {
        m_pendingReturn = true;
        return;
    }
    if (c == '\n') {
        endRow("\n");
        return;
    }
    m_begun = true;
    if (m_tooLong)
        return; // skipped to the end of the line, quotes and all, without holding it
    if (++m_size > kLimit) {
        m_tooLong = true;
        m_text.clear();
        m_ends.clear();
        m_quoted.clear();
        return;
    }
    if (isSeparator(c)) {
        if (m_separator == 0)
            setSeparator(c);
        m_ends.push_back(std::uint32_t(m_text.size()));
        m_text += c;
        m_quoted.push_back(m_fieldQuoted ? 1 : 0);
        m_anyQuoted = m_anyQuoted || m_fieldQuoted;
        m_fieldQuoted = false;
        m_fieldStart = true;
        return;
    }
    if (c == '"' && m_fieldStart) {
        m_inQuotes = true;
        m_quoteSeen = false;
        m_fieldStart = false;
        m_raw.clear();
        m_linesAtQuote = m_lines;
        m_sizeAtQuote = m_size;
        return;
    }
    m_fieldStart = false;
    m_quoteInText = m_quoteInText || c == '"';
    m_text += c;
}

bool CsvReader::isSeparator(char c) const
{
    return m_separator != 0 ? c == m_separator : (c == ';' || c == ',' || c == '\t');
}

void CsvReader::inQuotes(char c)
{
    if (m_quoteSeen && c != '"') {
        if (isSeparator(c) || c == '\r' || c == '\n') {
            closeQuotes();
            process(c); // the byte after the closing quote belongs to the row outside quotes
            return;
        }
        // Text right after a closing quote: that quote opened a field further on, so the one
        // before was a plain character. Rows it swallowed across line ends make it an error.
        m_raw += c;
        unclosedQuote(m_lines != m_linesAtQuote);
        return;
    }
    m_quoteSeen = c == '"' && !m_quoteSeen;
    m_raw += c;
    if (++m_size > kLimit)
        unclosedQuote(true);
}

void CsvReader::closeQuotes()
{
    // m_raw ends with the closing quote; inside, every quote is the first of a pair.
    std::string_view rest(m_raw.data(), m_raw.size() - 1);
    for (std::size_t q = rest.find('"'); q != std::string_view::npos; q = rest.find('"')) {
        m_text.append(rest.substr(0, q + 1));
        rest.remove_prefix(q + 2);
    }
    m_text.append(rest);
    m_raw.clear();
    m_inQuotes = m_quoteSeen = false;
    m_fieldQuoted = true;
}

void CsvReader::unclosedQuote(bool error)
{
    // What followed the quote is read again, before whatever was still to be read again.
    std::string rest = std::move(m_raw);
    m_raw.clear();
    rest.append(m_toReread, m_rereadPos);
    m_toReread = std::move(rest);
    m_rereadPos = 0;
    m_inQuotes = m_quoteSeen = false;
    m_fieldQuoted = false;
    if (error && m_openQuote == 0)
        m_openQuote = m_linesAtQuote + 1;
    m_text += '"';
    m_quoteInText = true;
    m_size = m_sizeAtQuote;
    m_lines = m_linesAtQuote;
    m_crSeen = false;
}

void CsvReader::reread()
{
    // Never from within byte(): a quote that fails again while this text is read only
    // replaces what is left of it.
    while (m_rereadPos < m_toReread.size())
        byte(m_toReread[m_rereadPos++]);
    if (!m_toReread.empty()) {
        m_toReread.clear();
        m_rereadPos = 0;
    }
}

void CsvReader::endRow(std::string_view end, std::optional<std::string_view> text)
{
    const std::string_view fields = text ? *text : std::string_view(m_text);
    if (!m_tooLong) {
        m_ends.push_back(std::uint32_t(fields.size()));
        m_quoted.push_back(m_fieldQuoted ? 1 : 0);
    }
    m_readRow.text = fields;
    m_readRow.ends = m_ends;
    m_readRow.quoted = m_quoted;
    m_readRow.number = m_rowStartLine;
    m_readRow.openQuote = m_openQuote;
    m_readRow.tooLong = m_tooLong;
    m_readRow.quoteInText = m_quoteInText;
    m_readRow.asWritten =
        !m_quoteInText && !m_anyQuoted && !m_fieldQuoted && !m_tooLong && m_openQuote == 0;
    m_readRow.lineEnd = end;
    m_fieldQuoted = m_quoteInText = m_anyQuoted = false;
    m_callback(m_readRow);
    m_text.clear();
    m_ends.clear();
    m_quoted.clear();
    m_size = 0;
    m_rowStartLine = m_lines + 1;
    m_openQuote = 0;
    m_fieldStart = true;
    m_begun = m_tooLong = false;
}
