#pragma once
// The batch: the rows of every input, each with its six results, as one CSV, and the exit
// status.

#include "batch/Columns.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/RowComputation.h"
#include "batch/TextEncoding.h"

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks of a batch.
struct BatchOptions {
    bool point = false;         // a decimal point in the results
    bool decimals = false;      // heights and weights with decimals
    char separator = 0;         // the field separator; 0: found from the first line
    std::size_t headerLine = 0; // the header's line; 0: the first line, if it is one
    ColumnChoice taille;
    ColumnChoice poids;
};

// Every input row comes out once, in order, followed by the six results and the message. Every
// file of a run has the first file's layout: the output's header, columns, separator, line end,
// encoding and byte-order mark are those of the first file; a later file's header names the
// same columns (taken by name) and is not repeated.
class Batch {
public:
    // The command's exit statuses: every row computed, a row at least in error, and a failure
    // (usage, an unreadable file, columns not found, layouts that differ, the output refused,
    // memory run out).
    static constexpr int kAllComputed = 0;
    static constexpr int kRowInError = 1;
    static constexpr int kFailure = 2;

    // `stop` is set by a signal handler: reading ends there.
    Batch(BatchOptions options, volatile std::sig_atomic_t *stop);

    // The two-number form: one row from the command line.
    void pair(std::string_view taille, std::string_view poids);

    // Every row of the file named `name` ("-": the standard input). False when it cannot be
    // read, is no CSV, or its columns cannot be found or differ from the first file's; the
    // message, naming the file and the reason, is written.
    bool file(const char *name);

    // The rows written, then the summary when a row is in error; the exit status (kFailure when
    // `failed` or when the output refused a write).
    int end(bool failed);

    // Control characters escaped (\x1b), as standard error shows a text from a file.
    static std::string escaped(std::string_view text);

private:
    struct Layout {
        bool set = false;
        bool header = false;
        std::vector<std::string> names; // the header's fields, compared as names
        std::string shown;              // the layout as a message names it
        std::size_t width = 0;          // the fields before the results
        std::size_t firstRowWidth = 0;  // without a header, the fields of the first row
        std::size_t taille = 0, poids = 1;
    };
    struct KeptRow { // a row before the header, written once the header is found
        std::string text;
        std::vector<std::uint32_t> ends;
        std::vector<std::uint8_t> quoted;
        std::string lineEnd;
    };

    char chooseSeparator(std::string_view text) const;
    void row(const ReadRow &row);
    void firstLine(const ReadRow &row);
    void layout(const Fields &fields, const ReadRow &row, bool isHeader);
    void outputHeader(const Fields &fields, const ReadRow &row, bool isHeader);
    void dataRow(const ReadRow &row);
    void keptRows();
    // The output's separator is `separator`.
    void conventionsSet(char separator);
    // The row's fields: in the first file's order, padded to the header's width, or as read.
    enum class Order { Mapped, Padded, AsRead };
    // The row's fields, then the results (empty without them) and the message.
    void write(const ReadRow &row, bool results, std::string_view error,
               Order order = Order::Mapped);
    void report(const std::string &message);

    BatchOptions m_options;
    volatile std::sig_atomic_t *m_stop;
    Columns m_columns;
    CsvReader m_reader;
    CsvWriter m_writer;
    RowComputation m_computation;
    Layout m_layout;
    bool m_conventionsSet = false;
    bool m_resultsQuoted = false; // the decimal separator is the field separator
    std::string m_emptyResults;   // what follows the separator before six empty results
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_byteOrderMark = false;

    // The file being read.
    std::string m_name;
    std::size_t m_fileRow = 0;      // its rows so far
    std::size_t m_headerRow = 1;    // the row that may be its header
    std::vector<std::size_t> m_map; // where each of the layout's columns is in it; empty: same
    std::size_t m_width = 0, m_taille = 0, m_poids = 1;
    std::vector<KeptRow> m_kept;
    std::string m_refusal;        // a first line of text that names no column: its message
    std::size_t m_linesAfter = 0; // the rows looked at after it
    std::size_t m_named = 0;      // one of them that would do as the header

    long m_read = 0, m_computed = 0, m_errors = 0, m_empty = 0;
};
