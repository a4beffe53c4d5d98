#pragma once
// CSV written to a stream through one buffer, in large writes, whole rows only.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

class CsvWriter {
public:
    explicit CsvWriter(std::FILE *stream);
    // Writes the rows ended so far, however it goes: at the end, or as memory ran out.
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    // Before the first field: the separator, the line end and whether a byte-order mark starts
    // the text (";", LF and none until then).
    void conventions(char separator, std::string_view lineEnd, bool byteOrderMark);

    // One field; quoted when it holds the separator, a quote or a line break.
    void field(std::string_view text);
    void endRow();
    // Writes the rows ended so far, never part of one. False when the stream refused a write
    // (errno says why).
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

    std::FILE *m_stream;
    char m_separator;
    std::string m_lineEnd;
    std::array<bool, 256> m_toQuote{}; // the bytes that make a field quoted
    bool m_firstField = true;
    bool m_error = false;
    std::string m_buffer; // written up to m_end, the rest room to come
    std::size_t m_end = 0;
    std::size_t m_rowsEnd = 0; // the bytes of m_buffer that end with a whole row
};
