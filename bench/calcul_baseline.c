/* The floor of the batch command's speed: a small C program that writes the same bytes as
 * mensolin-calcul for a spreadsheet export with the height and the weight as its fifth and sixth
 * fields, every pair already computed. It reads the table of every pair's results (the
 * command's own output on the whole range, the first argument) into memory, then copies each
 * input row and appends its pair's texts from the table: no conversion, no computation, no
 * check. The input has no quoted field; its first line is the header. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kHeights = 251, kWeights = 201, kTaille = 4, kPoids = 5 };

static char *texts[kHeights][kWeights];
static size_t lengths[kHeights][kWeights];

static int number(const char *p, const char *end)
{
    int n = 0;
    for (; p < end; ++p)
        n = n * 10 + (*p - '0');
    return n;
}

/* The table: "taille;poids;imc;...;mosteller;erreur" rows; kept from the third field on. */
static void readTable(const char *path)
{
    FILE *f = fopen(path, "rb");
    char line[512];
    if (f == NULL || fgets(line, sizeof line, f) == NULL)
        exit(2);
    while (fgets(line, sizeof line, f) != NULL) {
        char *a = strchr(line, ';');
        char *b = a != NULL ? strchr(a + 1, ';') : NULL;
        char *end = strpbrk(line, "\r\n");
        if (b == NULL || end == NULL)
            continue;
        const int t = number(line, a), p = number(a + 1, b);
        lengths[t][p] = (size_t)(end - b);
        texts[t][p] = malloc(lengths[t][p]);
        memcpy(texts[t][p], b, lengths[t][p]); /* ";imc;...;mosteller;" with the empty erreur */
    }
    fclose(f);
}

int main(int argc, char **argv)
{
    static const char kResults[] = ";imc;boyd;dubois;gehan;haycock;mosteller;erreur";
    static char in[1 << 16], out[1 << 17];
    char row[4096];
    size_t rowSize = 0, outSize = 0, got;
    int header = 1;
    if (argc < 2)
        return 2;
    readTable(argv[1]);
    while ((got = fread(in, 1, sizeof in, stdin)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const char c = in[i];
            if (c != '\n') {
                row[rowSize++] = c;
                continue;
            }
            const size_t size = rowSize - (rowSize > 0 && row[rowSize - 1] == '\r');
            memcpy(out + outSize, row, size);
            outSize += size;
            if (header) {
                memcpy(out + outSize, kResults, sizeof kResults - 1);
                outSize += sizeof kResults - 1;
                header = 0;
            } else {
                const char *field[kPoids + 2];
                int n = 0;
                field[n++] = row;
                for (size_t k = 0; k < size && n <= kPoids + 1; ++k)
                    if (row[k] == ';')
                        field[n++] = row + k + 1;
                const int t = number(field[kTaille], field[kTaille + 1] - 1);
                const int p = number(field[kPoids], field[kPoids + 1] - 1);
                memcpy(out + outSize, texts[t][p], lengths[t][p]);
                outSize += lengths[t][p];
            }
            out[outSize++] = '\r';
            out[outSize++] = '\n';
            rowSize = 0;
            if (outSize > sizeof out / 2) {
                fwrite(out, 1, outSize, stdout);
                outSize = 0;
            }
        }
    }
    fwrite(out, 1, outSize, stdout);
    return fflush(stdout) == 0 ? 0 : 2;
}
