/*
 * Gathers CSV rows in memory and writes them to a descriptor in large blocks. Each field is
 * appended at m_end inside m_buffer, whose size is room rather than content; endRow notes where
 * the row ends, and flush writes up to the last noted end, through encodeText when the output is
 * not UTF-8. What follows that end, a row still in progress, moves to the front of the buffer.
 * Once a write has failed, m_error keeps later flushes from writing.
 */
#include "batch/CsvWriter.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

CsvWriter::CsvWriter(int fd) : m_fd(fd)
{
    conventions(';', "\n", TextEncoding::Utf8, false);
    // Allocated at once, so that the rows already computed still have their place when memory
    // runs out.
    m_buffer.resize(kFlushSize + 1024);
    m_rowEnds.reserve(4096);
}

CsvWriter::~CsvWriter() { flush(); }

void CsvWriter::conventions(char separator, std::string_view lineEnd, TextEncoding encoding,
                            bool byteOrderMark)
{
    m_separator = separator;
    m_lineEnd = lineEnd;
    m_encoding = encoding;
    m_toQuote = {};
    for (const char c : {separator, '"', '\n', '\r'})
        m_toQuote[static_cast<unsigned char>(c)] = true;
    // The UTF-8 mark goes into the buffer as the first bytes of the first row, hence the call
    // before any field; it reaches the descriptor only once a row has ended.
    if (byteOrderMark && encoding == TextEncoding::Utf8)
        write(::byteOrderMark(encoding)); // nothing is written yet; others' come at encoding
    m_byteOrderMarkDue = byteOrderMark && encoding != TextEncoding::Utf8;
}

void CsvWriter::grow(std::size_t size) { m_buffer.resize(std::max(2 * m_buffer.size(), size)); }

void CsvWriter::write(std::string_view text)
{
    std::copy(text.begin(), text.end(), place(text.size()));
    m_end += text.size();
}

void CsvWriter::field(std::string_view text, bool quoted)
{
    // At worst every byte is a quote: twice the size for the doubled quotes, two around them and a
    // separator. The field a"b after another one becomes ;"a""b", 7 bytes in a room of 9.
    char *p = place(2 * text.size() + 3); // room for the field in quotes, its quotes doubled
    if (!m_firstField)
        *p++ = m_separator;
    m_firstField = false;
    bool toQuote = quoted; // without a branch per byte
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
    m_rowEnds.push_back(m_end);
    if (m_end >= kFlushSize)
        flush();
}

bool CsvWriter::writeOut(const char *bytes, const std::vector<std::size_t> &rowEnds)
{
    struct stat st {};
    const bool regular = ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
    const off_t start = regular ? ::lseek(m_fd, 0, SEEK_CUR) : off_t(-1);
    const std::size_t size = rowEnds.back();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, bytes + done, size - done);
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Saved first, since ftruncate and lseek may overwrite errno; a write of 0 bytes sets
        // none, so it is given as a full disk.
        const int reason = n == 0 ? ENOSPC : errno;
        if (start >= 0) {
            // Back to the last row written whole, so that no row ends in its middle.
            const auto whole = std::upper_bound(rowEnds.begin(), rowEnds.end(), done);
            // With rows ending at 10, 25 and 40 and 30 bytes written, upper_bound finds 40 and 25
            // bytes are kept; with 7 written, none.
            const std::size_t keep = whole == rowEnds.begin() ? 0 : *(whole - 1);
            if (::ftruncate(m_fd, start + off_t(keep)) == 0)
                ::lseek(m_fd, start + off_t(keep), SEEK_SET);
        }
        errno = reason;
        return false;
    }
    return true;
}

bool CsvWriter::flush()
{
    if (m_error)
        return false;
    if (m_rowEnds.empty())
        return true;
    const std::size_t rowsEnd = m_rowEnds.back();
    bool written = true;
    if (m_encoding == TextEncoding::Utf8) {
        written = writeOut(m_buffer.data(), m_rowEnds);
    } else {
        m_encoded.clear();
        m_encodedEnds.clear();
        // Put in with the first row, whose end in m_encodedEnds then counts it: a cut back to 0
        // removes the mark too.
        if (m_byteOrderMarkDue)
            m_encoded += ::byteOrderMark(m_encoding);
        m_byteOrderMarkDue = false;
        std::size_t from = 0;
        for (const std::size_t to : m_rowEnds) {
            encodeText(std::string_view(m_buffer).substr(from, to - from), m_encoding, m_encoded);
            m_encodedEnds.push_back(m_encoded.size());
            from = to;
        }
        written = writeOut(m_encoded.data(), m_encodedEnds);
    }
    std::copy(m_buffer.begin() + std::ptrdiff_t(rowsEnd), m_buffer.begin() + std::ptrdiff_t(m_end),
              m_buffer.begin());
    m_end -= rowsEnd;
    m_rowEnds.clear();
    m_error = !written;
    return written;
}
