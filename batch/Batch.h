#pragma once
// The batch: the rows of every input, each with its six results, as one CSV, and the exit
// status.

#include "batch/Columns.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/RowComputation.h"

#include <cstddef>
#include <string_view>

// Every input row comes out once, in order, its fields as read (padded with empty ones to the
// header's width), followed by the six results and the message. The output's header, separator,
// line end and byte-order mark are those of the first row read; each file's own header says
// where its columns are and is not repeated.
class Batch {
public:
    // The command's exit statuses: every row computed, a row at least in error, and a failure
    // (usage, an unreadable file, a column not found, the output refused, memory run out).
    static constexpr int kAllComputed = 0;
    static constexpr int kRowInError = 1;
    static constexpr int kFailure = 2;

    Batch(bool point, ColumnChoice taille, ColumnChoice poids);

    // The two-number form: one row from the command line.
    void pair(std::string_view taille, std::string_view poids);

    // Every row of the file named `name` ("-": the standard input). False when it cannot be read
    // or its columns cannot be found; the message, naming the file and the reason, is written.
    bool file(const char *name);

    // The exit status, once the last row is written.
    int end();

private:
    void row(const ReadRow &row);
    void header(const ReadRow &first, bool isHeader);
    // The row's fields, then the results (empty without `texts`) and the message.
    void write(const ReadRow &row, const ResultTexts *texts, std::string_view error);

    bool m_point;
    Columns m_columns;
    CsvReader m_reader;
    CsvWriter m_writer;
    RowComputation m_computation;
    std::size_t m_width = 0; // the header's fields before the results
    bool m_headerWritten = false;
    bool m_firstOfFile = true;
    bool m_inError = false;
};
