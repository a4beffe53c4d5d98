#pragma once
// CSV written to a file descriptor through one buffer, in large writes, whole rows only, in the
// encoding of the input.

#include "batch/TextEncoding.h"

#include <array>
#include <cstring>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CsvWriter {
public:
    explicit CsvWriter(int fd);
    // Writes the rows ended so far, however it goes: at the end, or as memory ran out.
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    // Before the first field: the separator, the line end, the encoding and whether a
    // byte-order mark starts the text (";", LF, UTF-8 and none until then).
    void conventions(char separator, std::string_view lineEnd, TextEncoding encoding,
                     bool byteOrderMark);

    // One field (UTF-8); quoted when `quoted` or when it holds the separator, a quote or a line
    // break.
    void field(std::string_view text, bool quoted = false);
    // A field known to need no quotes (no separator, quote or line break in it).
    void plainField(std::string_view text)
    {
        char *p = place(text.size() + 1);
        if (!m_firstField)
            *p++ = m_separator;
        m_firstField = false;
        if (!text.empty())
            std::memcpy(p, text.data(), text.size());
        m_end = std::size_t(p - m_buffer.data()) + text.size();
    }
    void endRow();
    char separator() const { return m_separator; }
    // Writes the rows ended so far, never part of one. False when a write failed (errno says
    // why); a regular file is then cut back to its last whole row.
    bool flush();

private:
    // Where `n` more bytes go, after m_end.
    char *place(std::size_t n)
    {
        if (m_buffer.size() - m_end < n)
            grow(m_end + n);
        return m_buffer.data() + m_end;
    }
    void grow(std::size_t size);
    void write(std::string_view text);
    bool writeOut(const char *bytes, const std::vector<std::size_t> &rowEnds);

    int m_fd;
    char m_separator;
    std::string m_lineEnd;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::array<bool, 256> m_toQuote{}; // the bytes that make a field quoted
    bool m_firstField = true;
    bool m_byteOrderMarkDue = false; // written before the first row in another encoding
    bool m_error = false;
    std::string m_buffer; // written up to m_end, the rest room to come
    std::size_t m_end = 0;
    std::vector<std::size_t> m_rowEnds; // where each row of m_buffer ends
    std::string m_encoded;              // the rows in another encoding than UTF-8
    std::vector<std::size_t> m_encodedEnds;
};
