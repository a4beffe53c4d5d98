#include "batch/CsvWriter.h"

#include <algorithm>

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

CsvWriter::CsvWriter(std::FILE *stream) : m_stream(stream)
{
    conventions(';', "\n", false);
    // Allocated at once, so that the rows already computed still have their place when memory
    // runs out.
    m_buffer.resize(kFlushSize + 1024);
}

CsvWriter::~CsvWriter() { flush(); }

void CsvWriter::conventions(char separator, std::string_view lineEnd, bool byteOrderMark)
{
    m_separator = separator;
    m_lineEnd = lineEnd;
    m_toQuote = {};
    for (const char c : {separator, '"', '\n', '\r'})
        m_toQuote[static_cast<unsigned char>(c)] = true;
    if (byteOrderMark)
        write("\xEF\xBB\xBF"); // nothing is written yet
}

void CsvWriter::grow(std::size_t size) { m_buffer.resize(std::max(2 * m_buffer.size(), size)); }

void CsvWriter::write(std::string_view text)
{
    std::copy(text.begin(), text.end(), place(text.size()));
    m_end += text.size();
}

void CsvWriter::field(std::string_view text)
{
    char *p = place(2 * text.size() + 3); // room for the field in quotes, its quotes doubled
    if (!m_firstField)
        *p++ = m_separator;
    m_firstField = false;
    bool toQuote = false; // without a branch per byte
    for (const char c : text)
        toQuote |= m_toQuote[static_cast<unsigned char>(c)];
    if (!toQuote) {
        p = std::copy(text.begin(), text.end(), p); // an empty view may have no data at all
    } else {
        *p++ = '"';
        for (const char c : text) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    m_end = std::size_t(p - m_buffer.data());
}

void CsvWriter::endRow()
{
    write(m_lineEnd);
    m_firstField = true;
    m_rowsEnd = m_end;
    if (m_end >= kFlushSize)
        flush();
}

bool CsvWriter::flush()
{
    if (!m_error && m_rowsEnd > 0 &&
        std::fwrite(m_buffer.data(), 1, m_rowsEnd, m_stream) != m_rowsEnd)
        m_error = true;
    std::copy(m_buffer.begin() + std::ptrdiff_t(m_rowsEnd),
              m_buffer.begin() + std::ptrdiff_t(m_end), m_buffer.begin());
    m_end -= m_rowsEnd;
    m_rowsEnd = 0;
    if (!m_error && std::fflush(m_stream) != 0)
        m_error = true;
    return !m_error;
}
