/*
 * Turns CSV inputs into a single CSV on standard output, with the results appended to each row.
 * file() hands a stream to the reader, which calls back row() for each record; a file's first row
 * settles its columns, and data rows go through the computation to write(). The header and m_width
 * are fixed once for the whole output, while m_inError gathers over the run. end() comes last: it
 * flushes and gives the exit status.
 */
#include "batch/Batch.h"

#include "calc/TexteResultat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// In the order write() puts out its last columns: the six results, then the message.
constexpr std::string_view kResults[] = {"imc",     "boyd",      "dubois", "gehan",
                                         "haycock", "mosteller", "erreur"};

bool isEmpty(const ReadRow &row)
{
    for (std::size_t i = 0; i < row.fieldCount(); ++i)
        if (row.field(i).find_first_not_of(" \t") != std::string_view::npos)
            return false;
    return !row.tooLong;
}

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

} // namespace

Batch::Batch(bool point, ColumnChoice taille, ColumnChoice poids)
    : m_point(point), m_columns(std::move(taille), std::move(poids)),
      m_reader([this](const ReadRow &l) { row(l); }), m_writer(stdout)
{
    setDecimalSeparator(point ? "." : ",");
}

void Batch::pair(std::string_view taille, std::string_view poids)
{
    // The two texts end to end, with the end of each: "170" and "65" give "17065" and the ends 3
    // and 5.
    const std::string text = std::string(taille) + std::string(poids);
    const std::uint32_t ends[] = {std::uint32_t(taille.size()), std::uint32_t(text.size())};
    ReadRow l;
    l.text = text;
    l.ends = ends;
    l.number = 1;
    // Fields of their own, never a header: the command line said which is which.
    header(l, false);
    m_computation.compute(taille, poids);
    write(l, &m_computation.results, m_computation.error);
}

bool Batch::file(const char *name)
{
    const bool input = std::strcmp(name, "-") == 0;
    const char *shown = input ? "entrée standard" : name;
    std::unique_ptr<std::FILE, FileCloser> opened(input ? nullptr : std::fopen(name, "rb"));
    std::FILE *f = input ? stdin : opened.get();
    bool wasRead = f != nullptr;
    m_firstOfFile = true;
    try {
        wasRead = wasRead && m_reader.read(f);
    } catch (const ColumnNotFound &e) {
        // firstRow() throws before anything of this file is written; rows already held go out
        // ahead of the message. The next read() resets the reader, left midway here.
        m_writer.flush();
        std::fprintf(stderr, "mensolin-calcul : « %s » : %s.\n", shown, e.what());
        return false;
    }
    if (!wasRead) {
        // Taken before the flush, which may change errno.
        const int reason = errno;
        m_writer.flush();
        std::fprintf(stderr, "mensolin-calcul : impossible de lire « %s » : %s\n", shown,
                     std::strerror(reason));
    }
    return wasRead;
}

int Batch::end()
{
    if (!m_headerWritten)
        header(ReadRow{}, false);
    if (!m_writer.flush()) {
        std::fprintf(stderr, "mensolin-calcul : écriture impossible : %s\n", std::strerror(errno));
        return kFailure;
    }
    return m_inError ? kRowInError : kAllComputed;
}

void Batch::row(const ReadRow &l)
{
    // A header stops here, even in a later file, where it is not written again; a first row of
    // data goes on to be computed.
    if (m_firstOfFile) {
        m_firstOfFile = false;
        const bool isHeader = m_columns.firstRow(l);
        if (!m_headerWritten)
            header(l, isHeader);
        if (isHeader)
            return;
    }
    if (l.tooLong) {
        write(l, nullptr,
              "Ligne " + std::to_string(l.number) + " de plus de " +
                  std::to_string(CsvReader::kLimit) + " octets : non lue.");
    } else if (l.openQuote != 0) {
        write(l, nullptr,
              "Guillemet ouvert à la ligne " + std::to_string(l.openQuote) +
                  " sans guillemet fermant : lu comme un caractère.");
    } else if (isEmpty(l)) {
        // A blank row keeps its place in the output, without results or message, so it leaves the
        // exit status alone.
        write(l, nullptr, {});
    } else {
        m_computation.compute(l.field(m_columns.taille()), l.field(m_columns.poids()));
        write(l, &m_computation.results, m_computation.error);
    }
}

void Batch::header(const ReadRow &first, bool isHeader)
{
    m_headerWritten = true;
    // When no separator has been seen, as with a single column, the fallback keeps clear of the
    // decimal sign: ';' goes with the decimal comma.
    const char separator = m_reader.separator() != 0 ? m_reader.separator() : m_point ? ',' : ';';
    m_writer.conventions(separator, first.lineEnd.empty() ? "\n" : first.lineEnd,
                         m_reader.byteOrderMark());
    if (isHeader) {
        m_width = first.fieldCount();
        for (std::size_t i = 0; i < m_width; ++i)
            m_writer.field(first.field(i));
    } else {
        // Wide enough for both columns: a first row of two fields, with the weight asked for as
        // column 5, gives max(2, 1, 5) = 5 fields: "taille", three empty names, "poids".
        m_width = std::max({first.fieldCount(), m_columns.taille() + 1, m_columns.poids() + 1});
        for (std::size_t i = 0; i < m_width; ++i)
            m_writer.field(i == m_columns.taille()  ? "taille"
                           : i == m_columns.poids() ? "poids"
                                                    : "");
    }
    for (const std::string_view name : kResults)
        m_writer.field(name);
    m_writer.endRow();
}

void Batch::write(const ReadRow &l, const ResultTexts *texts, std::string_view error)
{
    // Short rows are padded to m_width so that the results fall under their names; header() must
    // have set it first.
    for (std::size_t i = 0; i < std::max(l.fieldCount(), m_width); ++i)
        m_writer.field(l.field(i));
    for (std::size_t i = 0; i < std::tuple_size_v<ResultTexts>; ++i)
        m_writer.field(texts != nullptr ? std::string_view((*texts)[i]) : std::string_view());
    m_writer.field(error);
    m_writer.endRow();
    m_inError = m_inError || !error.empty();
}
