/*
 * Turns CSV inputs, or one height and weight given directly, into a single CSV on standard output,
 * with messages on standard error. file() picks a separator and feeds the text to m_reader, which
 * calls back row(); there a row is kept for later, examined by firstLine(), or computed by
 * dataRow() and sent out by write(). The first call of layout() fixes m_layout and the output
 * conventions for the run; later files are checked against m_layout and reordered through m_map.
 * What row() throws unwinds through the reader to file(). end() comes last: it flushes and gives
 * the exit status.
 */
#include "batch/Batch.h"

#include "batch/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Must stay in step with write(): six results in the order RowComputation gives them, then the
// message column.
constexpr std::string_view kResults[] = {"imc",     "boyd",      "dubois", "gehan",
                                         "haycock", "mosteller", "erreur"};
// The rows after a first line that names no column in which a header is looked for.
constexpr std::size_t kLinesLookedAt = 10;

// A file that cannot be read against the run's layout; the message is French, after the
// file's name.
class FileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A signal asked the command to stop.
struct Interrupted {};

bool isEmpty(const ReadRow &row)
{
    for (std::size_t i = 0; i < row.fieldCount(); ++i)
        if (row.field(i).find_first_not_of(" \t") != std::string_view::npos)
            return false;
    // A row over the length limit is not empty, even when it shows no field.
    return !row.tooLong;
}

Fields fieldsOf(const ReadRow &row)
{
    Fields f;
    f.reserve(row.fieldCount());
    for (std::size_t i = 0; i < row.fieldCount(); ++i)
        f.push_back(row.field(i));
    return f;
}

// The `n`th line (from 1) of `text`, without its line end; empty when the text has fewer.
std::string_view line(std::string_view text, std::size_t n)
{
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos)
            return {};
        // "\r\n" is removed as one line end, a lone "\r" or "\n" as one too. Quotes are not looked
        // at here.
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return text.substr(0, text.find_first_of("\r\n"));
}

std::size_t lineEnds(std::string_view text)
{
    std::size_t n = 0;
    // "\r\n" counts once, at its "\n": "a\r\nb\r" gives 2. A "\r" that ends the text counts at
    // once, as its line is complete whatever comes next.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++n;
    return n;
}

std::string plural(long n, const char *word)
{
    return std::to_string(n) + ' ' + word + (n != 1 ? "s" : "");
}

} // namespace

// The members are initialized from m_options, since `options` has been moved from; m_options must
// therefore stay declared before them. The reader's callback holds `this`, so a copied or moved
// Batch would still call row() on the first object.
Batch::Batch(BatchOptions options, volatile std::sig_atomic_t *stop)
    : m_options(std::move(options)), m_stop(stop), m_columns(m_options.taille, m_options.poids),
      m_reader([this](const ReadRow &l) { row(l); }), m_writer(STDOUT_FILENO),
      m_computation(m_options.decimals, m_options.point ? "." : ",")
{
}

std::string Batch::escaped(std::string_view text)
{
    std::string shown;
    static const char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, or bytes from 0x80 up could be negative, pass for control characters and index
        // kHex below zero.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
        if (c < 0x20 || c == 0x7F) {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) { // a C1 control
            shown += "\\u00";
            shown += kHex[next >> 4];
            shown += kHex[next & 15];
            ++i;
        } else {
            shown += char(c);
        }
    }
    return shown;
}

void Batch::report(const std::string &message)
{
    // The rows before the message go out before it. The result is not looked at here: end()
    // flushes again and reports a failure.
    m_writer.flush();
    const std::string line = "mensolin-calcul : " + escaped(message) + '\n';
    std::fputs(line.c_str(), stderr);
}

void Batch::pair(std::string_view taille, std::string_view poids)
{
    // For "170" and "65" the text is "170;65" and the ends are 3 and 6: each end is the offset
    // just past its field, and the next field starts one byte further.
    const std::string text = std::string(taille) + ';' + std::string(poids);
    const std::uint32_t ends[] = {std::uint32_t(taille.size()), std::uint32_t(text.size())};
    ReadRow l;
    l.text = text;
    l.ends = ends;
    l.number = 1;
    l.lineEnd = "\n";
    // The requested separator wins; otherwise a comma only when the decimals use a point, so that
    // the results do not need quotes.
    const char separator = m_options.separator != 0 ? m_options.separator
                           : m_options.point        ? ','
                                                    : ';';
    // Set before layout(), which would otherwise take the conventions from the reader, and the
    // reader has read nothing here.
    m_writer.conventions(separator, "\n", TextEncoding::Utf8, false);
    conventionsSet(separator);
    // Fields of their own, never a header: the command line said which is which.
    const Fields fields = fieldsOf(l);
    // Comes before layout(), which copies the column positions out of m_columns. A ColumnNotFound
    // is not caught here and goes to the caller.
    m_columns.data(fields);
    layout(fields, l, false);
    dataRow(l);
}

// Tries each candidate on the header's line, in this order of preference: one that makes a header
// naming both columns, the first that leaves numbers in both columns, the one that gives the most
// fields. For "170,5;65,2" the comma makes three fields and the semicolon two, yet the semicolon
// wins because it leaves two numbers.
char Batch::chooseSeparator(std::string_view text) const
{
    if (m_options.separator != 0)
        return m_options.separator;
    const std::string_view first = line(text, std::max<std::size_t>(m_options.headerLine, 1));
    char most = 0, numbers = 0;
    // Starts at 1, so a separator that splits nothing is not retained; on a tie the earlier
    // candidate stays.
    std::size_t mostFields = 1;
    for (const char c : {';', '\t', ','}) {
        const std::vector<std::string> fields = CsvReader::firstRow(first, c);
        const Fields views(fields.begin(), fields.end());
        if (Columns::isText(views) && m_columns.namesBoth(views))
            return c;
        // A line of data: the separator that leaves its height and weight numbers, so that a
        // decimal comma does not count as one.
        const std::size_t taille = m_options.taille.number > 0 ? m_options.taille.number - 1 : 0;
        const std::size_t poids = m_options.poids.number > 0 ? m_options.poids.number - 1 : 1;
        if (numbers == 0 && std::max(taille, poids) < views.size() &&
            RowComputation::isNumber(views[taille]) && RowComputation::isNumber(views[poids]))
            numbers = c;
        if (fields.size() > mostFields) {
            most = c;
            mostFields = fields.size();
        }
    }
    if (numbers != 0)
        return numbers;
    return most; // 0 when none splits it: the first one seen
}

bool Batch::file(const char *name)
{
    m_name = std::strcmp(name, "-") == 0 ? "entrée standard" : name;
    InputFile input(m_stop);
    try {
        if (!input.open(name)) {
            // Saved at once: building the message and the flush in report() may change errno.
            const int reason = errno;
            report("impossible de lire « " + m_name + " » : " + std::strerror(reason));
            return false;
        }
    } catch (const NotText &e) {
        report("« " + m_name + " » " + e.what() + '.');
        return false;
    }
    // Until a layout is fixed, each file opened replaces these, so a first file refused early
    // leaves no trace in the output's encoding.
    if (!m_conventionsSet) {
        m_encoding = input.encoding();
        m_byteOrderMark = input.byteOrderMark();
    }
    // State of one file only; m_layout, the conventions and the counters carry over to the next.
    m_fileRow = 0;
    m_headerRow = std::max<std::size_t>(m_options.headerLine, 1);
    m_map.clear();
    m_kept.clear();
    m_refusal.clear();
    m_linesAfter = m_named = 0;

    // The separator is chosen on the header's line: the text up to it is read first.
    std::string text;
    InputFile::Read r = InputFile::Read::Data;
    // Stops once the header's line end is in: with --entete 3, after three line ends. The size
    // limit keeps an input without line ends from being gathered whole.
    while (r == InputFile::Read::Data && lineEnds(text) < m_headerRow &&
           text.size() < CsvReader::kLimit)
        r = input.next(text);
    try {
        m_reader.begin(chooseSeparator(text));
        // What was read goes to the reader, the last of it too: the text gathered for the
        // header may hold the whole input, ended before its line did.
        for (;;) {
            m_reader.feed(text.data(), text.size());
            text.clear();
            // When the next read may wait for input, the rows already computed are written out
            // first.
            if (r != InputFile::Read::Data || (input.mayWait() && !m_writer.flush()))
                break; // a failed flush: end() reports it
            r = input.next(text);
        }
        if (r == InputFile::Read::Failed) {
            const int reason = errno;
            report("impossible de lire « " + m_name + " » : " + std::strerror(reason));
            return false;
        }
        if (r == InputFile::Read::Interrupted)
            return false;
        m_reader.finish();
        // Tested after finish(), when the row count is final. Without --entete an empty file is
        // accepted and adds nothing to the output.
        if (m_fileRow < m_headerRow && m_options.headerLine > 0)
            throw FileRefused("n'a que " + plural(long(m_fileRow), "ligne") +
                              " : pas d'en-tête à la ligne " + std::to_string(m_headerRow) +
                              " (--entete)");
        // The file ended before row() had looked at all the lines it allows itself, so the refusal
        // is still pending.
        if (!m_refusal.empty())
            throw FileRefused(m_refusal);
    } catch (const Interrupted &) {
        return false;
    } catch (const FileRefused &e) {
        report("« " + m_name + " » " + e.what() + '.');
        return false;
    } catch (const ColumnNotFound &e) {
        report("« " + m_name + " » : " + e.what() + '.');
        return false;
    }
    return true;
}

int Batch::end(bool failed)
{
    // No row reached layout(): a header is still written, with the default columns "taille" and
    // "poids" before the results. data({}) throws when a column was requested by number or name,
    // since no field can answer to it.
    if (!m_conventionsSet && !failed) {
        m_layout.width = 2;
        m_writer.conventions(m_options.point ? ',' : ';', "\n", TextEncoding::Utf8, false);
        ReadRow none;
        m_columns.data({});
        outputHeader({}, none, false);
    }
    if (!m_writer.flush()) {
        // Written directly: report() would flush again before its message, and errno is wanted as
        // this flush left it.
        std::fprintf(stderr, "mensolin-calcul : écriture impossible : %s\n", std::strerror(errno));
        failed = true;
    }
    if (m_errors > 0) {
        const std::string summary = "mensolin-calcul : " + plural(m_read, "ligne") + " lue" +
                                    (m_read != 1 ? "s, " : ", ") + plural(m_computed, "calculée") +
                                    ", " + std::to_string(m_errors) + " en erreur, " +
                                    plural(m_empty, "vide") + ".\n";
        std::fputs(summary.c_str(), stderr);
    }
    // A failure outranks rows in error.
    return failed ? kFailure : m_errors > 0 ? kRowInError : kAllComputed;
}

void Batch::row(const ReadRow &l)
{
    // Tested on every row, so a large block of text already read does not delay the stop.
    if (*m_stop != 0)
        throw Interrupted();
    ++m_fileRow;
    if (!m_refusal.empty()) {
        // A first line of text that names no column: is the header a little further down?
        const Fields f = fieldsOf(l);
        if (m_named == 0 && Columns::isText(f) && m_columns.namesBoth(f))
            m_named = m_fileRow;
        // The search ends at the first line that names both columns, or after ten lines without
        // one: rows 2 to 11. If row 4 names them, the message suggests --entete 4.
        if (m_named != 0 || ++m_linesAfter == kLinesLookedAt) {
            if (m_named != 0)
                m_refusal += " ; la ligne " + std::to_string(m_named) +
                             " nomme les deux colonnes : indiquez-la avec --entete " +
                             std::to_string(m_named);
            throw FileRefused(m_refusal);
        }
        return;
    }
    if (m_fileRow < m_headerRow) {
        // Copied whole, as the row is used after this call; happens only with --entete above 1.
        // The line end is kept because layout() may take the output's from the first kept row.
        m_kept.push_back({std::string(l.text),
                          {l.ends.begin(), l.ends.end()},
                          {l.quoted.begin(), l.quoted.end()},
                          std::string(l.lineEnd)});
        return;
    }
    if (m_fileRow == m_headerRow) {
        firstLine(l);
        return;
    }
    dataRow(l);
}

// Decides whether the line is a header or data. A header is consumed here; a line of data also
// fixes the layout, then is computed like the rows after it.
void Batch::firstLine(const ReadRow &l)
{
    const Fields f = fieldsOf(l);
    const bool text = !l.tooLong && l.openQuote == 0 && Columns::isText(f);
    if (m_options.headerLine > 0 && !text)
        throw FileRefused(": la ligne " + std::to_string(m_headerRow) +
                          " (--entete) n'est pas un en-tête : " + Columns::fieldsSeen(f));
    if (text) {
        try {
            m_columns.header(f, m_options.headerLine > 0 ? "la ligne " + std::to_string(m_headerRow)
                                                         : std::string("la première ligne"));
        } catch (const HeaderWithoutColumns &e) {
            if (m_options.headerLine > 0)
                throw;
            // Not thrown yet: row() first looks further down for a better header to name in the
            // message.
            m_refusal = std::string(": ") + e.what();
            return;
        }
        layout(f, l, true);
        return;
    }
    // Only for the first layout: a later file without a header uses the positions already fixed,
    // and data() would refuse columns requested by name that the first file's header had resolved.
    if (!m_layout.set)
        m_columns.data(f);
    layout(f, l, false);
    dataRow(l);
}

// The first call of the run records the layout and writes the output's header. Later calls
// compare, fill m_map and set this file's m_taille and m_poids, or throw FileRefused. m_columns
// must have been set before the first call.
void Batch::layout(const Fields &f, const ReadRow &l, bool isHeader)
{
    std::vector<std::string> names;
    if (isHeader)
        for (const std::string_view field : f)
            names.push_back(Columns::comparedName(field));
    const std::string shown =
        isHeader ? "en-tête " + Columns::fieldsSeen(f)
                 : "sans en-tête, " + plural(long(f.size()), "champ") + " par ligne";
    if (!m_layout.set) {
        m_layout.set = true;
        m_layout.header = isHeader;
        m_layout.names = names;
        m_layout.shown = shown;
        m_layout.taille = m_columns.taille();
        m_layout.poids = m_columns.poids();
        // The count as read, while width is widened to hold both columns: a first row of one field
        // gives 1 here and a width of 2.
        m_layout.firstRowWidth = f.size();
        m_layout.width =
            isHeader ? f.size() : std::max({f.size(), m_layout.taille + 1, m_layout.poids + 1});
        m_width = m_layout.width;
        m_taille = m_layout.taille;
        m_poids = m_layout.poids;
        if (!m_conventionsSet) {
            const char separator = m_reader.separator() != 0 ? m_reader.separator()
                                   : m_options.point         ? ','
                                                             : ';';
            // The kept rows precede the header, so the file's first line end is theirs. An empty
            // one, from a line that ends the input, becomes "\n".
            const std::string_view lineEnd =
                !m_kept.empty() ? std::string_view(m_kept.front().lineEnd) : l.lineEnd;
            m_writer.conventions(separator, lineEnd.empty() ? "\n" : lineEnd, m_encoding,
                                 m_byteOrderMark);
            conventionsSet(separator);
        }
        // Before the header, to keep the input's order, and after conventionsSet() and m_width,
        // which write() uses.
        keptRows();
        outputHeader(f, l, isHeader);
        return;
    }
    // A later file: the same columns, by name, or the same width without a header.
    bool same = isHeader == m_layout.header;
    m_map.clear();
    if (same && isHeader) {
        same = names.size() == m_layout.names.size();
        // Each column serves once, so repeated names pair up in order. With a layout of taille,
        // poids, nom and a file of nom, taille, poids, m_map is 1, 2, 0; m_taille becomes 1 and
        // m_poids 2.
        std::vector<bool> used(names.size(), false);
        for (std::size_t i = 0; same && i < m_layout.names.size(); ++i) {
            std::size_t j = 0;
            while (j < names.size() && (used[j] || names[j] != m_layout.names[i]))
                ++j;
            same = j < names.size();
            if (same) {
                used[j] = true;
                m_map.push_back(j);
            }
        }
    } else if (same) {
        // Compared with the unpadded count, or a second file just like a first one of single
        // fields would be refused.
        same = f.size() == m_layout.firstRowWidth;
    }
    if (!same && !isHeader && m_layout.header && f.size() == m_layout.width)
        same = true; // rows without a header, as wide as the first file's header
    if (!same)
        throw FileRefused(": sa disposition (" + shown + ") n'est pas celle du premier fichier (" +
                          m_layout.shown +
                          ") ; les fichiers d'une exécution ont les mêmes colonnes : traitez-le "
                          "à part");
    bool identity = true;
    for (std::size_t i = 0; i < m_map.size(); ++i)
        identity = identity && m_map[i] == i;
    // An empty map lets write() copy rows through its shorter paths.
    if (identity)
        m_map.clear();
    m_width = isHeader ? f.size() : m_layout.width;
    m_taille = m_map.empty() ? m_layout.taille : m_map[m_layout.taille];
    m_poids = m_map.empty() ? m_layout.poids : m_map[m_layout.poids];
    keptRows();
}

void Batch::conventionsSet(char separator)
{
    m_conventionsSet = true;
    // With a comma for both, a result such as 22,5 would split into two fields unless quoted.
    m_resultsQuoted = separator == (m_options.point ? '.' : ',');
    m_computation.setSeparator(separator);
    // The six empty results after the first one's separator.
    m_emptyResults.assign(std::tuple_size_v<ResultTexts> - 1, separator);
}

void Batch::keptRows()
{
    // Padded rather than mapped: lines above the header do not follow its columns. They get empty
    // results and no message, and count in none of the totals.
    for (const KeptRow &k : m_kept) {
        ReadRow l;
        l.text = k.text;
        l.ends = k.ends;
        l.quoted = k.quoted;
        write(l, false, {}, Order::Padded);
    }
    m_kept.clear();
}

void Batch::outputHeader(const Fields &f, const ReadRow &l, bool isHeader)
{
    if (isHeader) {
        for (std::size_t i = 0; i < f.size(); ++i)
            m_writer.field(f[i], l.isQuoted(i));
    } else {
        // Without a header only the two columns used get a name: for a width of 4 with taille at 1
        // and poids at 3, the line starts ";taille;;poids;imc".
        for (std::size_t i = 0; i < m_layout.width; ++i)
            m_writer.field(i == m_layout.taille ? "taille" : i == m_layout.poids ? "poids" : "");
    }
    for (const std::string_view name : kResults)
        m_writer.field(name);
    m_writer.endRow();
}

// Writes exactly one output row for each input row, whatever is wrong with it. The tests go from
// what makes the fields unreliable to the computation itself.
void Batch::dataRow(const ReadRow &l)
{
    ++m_read;
    if (l.tooLong) {
        write(l, false,
              "Ligne " + std::to_string(l.number) + " de plus de " +
                  std::to_string(CsvReader::kLimit) + " octets : non lue.");
    } else if (l.openQuote != 0) {
        write(l, false,
              "Guillemet ouvert à la ligne " + std::to_string(l.openQuote) +
                  " sans guillemet fermant : lu comme un caractère.");
    } else if (isEmpty(l)) {
        ++m_empty;
        // A blank row comes out without a message, so it is not an error.
        write(l, false, {});
    } else if (l.fieldCount() > m_width) {
        // Extra fields may mean shifted columns: "170,5,65" split at commas would give 5 as the
        // weight. Written as read, since padding or mapping serves rows that fit the width.
        write(l, false,
              "Ligne de " + std::to_string(l.fieldCount()) + " champs pour " +
                  std::to_string(m_width) +
                  (m_layout.header ? " dans l'en-tête." : " dans la première ligne."),
              Order::AsRead);
    } else if (m_computation.compute(l.field(m_taille), l.field(m_poids))) {
        ++m_computed;
        write(l, true, {});
    } else {
        write(l, false, m_computation.error());
    }
}

// With `results`, reads what the last compute() left in m_computation, so no other computation may
// come between the two.
void Batch::write(const ReadRow &l, bool results, std::string_view error, Order order)
{
    if (!m_map.empty() && order == Order::Mapped) {
        for (const std::size_t from : m_map)
            m_writer.field(l.field(from), l.isQuoted(from));
    } else if (l.asWritten && m_reader.separator() == m_writer.separator()) {
        // No quote in the row: its fields and separators are written back at once.
        m_writer.plainField(l.text);
        // A short row is filled up so that its results fall under their names: "170;65" with a
        // width of 4 becomes "170;65;;".
        if (order != Order::AsRead)
            for (std::size_t i = l.fieldCount(); i < m_width; ++i)
                m_writer.plainField({});
    } else if (!l.quoteInText && m_reader.separator() == m_writer.separator()) {
        // Read with the output's separator and no stray quote: an unquoted field needs none.
        const std::size_t n =
            order == Order::AsRead ? l.fieldCount() : std::max(l.fieldCount(), m_width);
        for (std::size_t i = 0; i < n; ++i) {
            if (l.isQuoted(i))
                m_writer.field(l.field(i), true);
            else
                m_writer.plainField(l.field(i));
        }
    } else {
        const std::size_t n =
            order == Order::AsRead ? l.fieldCount() : std::max(l.fieldCount(), m_width);
        for (std::size_t i = 0; i < n; ++i)
            m_writer.field(l.field(i), l.isQuoted(i));
    }
    if (!results) {
        // One call for six fields: the text holds the separators between them.
        m_writer.plainField(m_emptyResults);
    } else if (m_resultsQuoted) {
        for (const std::string_view text : m_computation.results())
            m_writer.field(text);
    } else {
        // Digits and a decimal separator that is not the field separator: no quotes.
        m_writer.plainField(m_computation.joined());
    }
    m_writer.field(error);
    m_writer.endRow();
    // The one place where errors are counted: a message given to write() is what makes a row an
    // error.
    if (!error.empty())
        ++m_errors;
}
