#pragma once
// Rows of a CSV text read in chunks, every field kept, with memory bounded by the longest row
// allowed rather than by the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One row as read. The views last until the next row is read.
struct ReadRow {
    std::string_view text;                // the fields, unquoted, one after the other
    std::span<const std::uint32_t> ends;  // where each field ends in `text`
    std::span<const std::uint8_t> quoted; // whether each field was written in quotes

    // An empty line has one empty field; a row too long has none.
    std::size_t fieldCount() const { return ends.size(); }
    // The field at `i` (from 0), empty past the last one.
    std::string_view field(std::size_t i) const
    {
        if (i >= ends.size())
            return {};
        const std::uint32_t start = i == 0 ? 0 : ends[i - 1] + 1;
        return text.substr(start, ends[i] - start);
    }
    bool isQuoted(std::size_t i) const { return i < quoted.size() && quoted[i] != 0; }

    long number = 0; // the line of the text where the row starts, from 1
    // The line of a quote that opened a field across line ends and never closed, taken as a
    // plain character so that the row ends with its own line; 0 when there was none.
    long openQuote = 0;
    bool tooLong = false; // longer than kLimit: none of its fields is kept
    // A quote in a field that was not quoted. Without it, no unquoted field holds the
    // separator, a quote or a line break, and is written back as it is.
    bool quoteInText = false;
    // No quote at all: `text` is the row as it was written, without its line end.
    bool asWritten = false;
    std::string_view lineEnd; // "\n", "\r\n", "\r", or empty for a last row without one
};

// The field separator is the one given, or else the first ";", "," or tab found outside quotes
// in the text. A field
// that starts with a quote may hold separators, doubled quotes and line breaks, which are kept
// byte for byte, and ends at a quote followed by a separator, a line end or the end of the text;
// any other byte, NUL included, is an ordinary character. CR, LF and CRLF each end a row. A
// quote that does not end its field so (still open at the end of the text, at kLimit bytes of
// its row, or followed by other text) is a plain character and the text after it is read
// again; when its field had run across line ends, its row is reported. The text comes in
// chunks of any size, already in UTF-8.
class CsvReader {
public:
    static constexpr std::size_t kLimit = std::size_t(1) << 20;

    using Callback = std::function<void(const ReadRow &)>;

    explicit CsvReader(Callback callback);

    // A new text, its separator `separator` (0: the first one seen).
    void begin(char separator);
    // The next bytes of the text; each row is handed on as soon as it ends.
    void feed(const char *bytes, std::size_t n);
    // The end of the text: its last row, if it has no line end.
    void finish();

    char separator() const { return m_separator; } // 0 while none has been seen

    // The fields of the first row of `text` with `separator`.
    static std::vector<std::string> firstRow(std::string_view text, char separator);

private:
    void setSeparator(char separator);
    // A whole row of one line and no quote at the start of `bytes`, handed on; false, with
    // nothing read, for any other.
    bool plainLine(const char *bytes, std::size_t n);
    void byte(char c);
    void process(char c);
    void inQuotes(char c);
    void closeQuotes();
    // The quote that opened the current field taken as a plain character, and what followed it
    // read again; `error`: its row is reported as such.
    void unclosedQuote(bool error);
    bool isSeparator(char c) const;
    void reread();
    // The row, its fields in `text` or else in m_text, handed on.
    void endRow(std::string_view end, std::optional<std::string_view> text = std::nullopt);

    Callback m_callback;
    ReadRow m_readRow;
    std::string m_text;                 // the current row's fields, one after the other
    std::vector<std::uint32_t> m_ends;  // where each of its fields but the last ends in m_text
    std::vector<std::uint8_t> m_quoted; // whether each of them was quoted
    std::string m_raw;                  // what followed the open quote, as written
    std::string m_toReread;             // the text after a quote that did not close, read again
    std::size_t m_rereadPos = 0;
    std::size_t m_size = 0;        // bytes of the current row so far
    std::size_t m_lastLine = 0;    // the bytes plainLine read, its line end included
    std::size_t m_sizeAtQuote = 0; // m_size with the open quote
    long m_lines = 0;              // line ends seen
    long m_linesAtQuote = 0;       // m_lines when the quote opened
    long m_rowStartLine = 1;
    long m_openQuote = 0;
    char m_separator = 0;
    std::array<bool, 256> m_special{}; // the bytes that end a run of plain text outside quotes
    static constexpr std::uint8_t kPlain = 0, kSeparator = 1, kOther = 2;
    std::array<std::uint8_t, 256> m_plainKind{}; // what each byte is to plainLine
    bool m_crSeen = false; // the last byte was a CR: an LF now ends no further line
    bool m_inQuotes = false;
    bool m_quoteSeen = false;     // a quote inside a quoted field: closing, or the first of two
    bool m_pendingReturn = false; // a CR outside quotes: the row ends, with an LF or without
    bool m_fieldStart = true;     // nothing read yet of the current field: a quote opens it
    bool m_begun = false;         // a row has begun since the last line end
    bool m_tooLong = false;
    bool m_fieldQuoted = false; // the current field was quoted and its quotes closed
    bool m_quoteInText = false; // a quote taken as a plain character in the current row
    bool m_anyQuoted = false;   // a field of the current row was quoted
};
