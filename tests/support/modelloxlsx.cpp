/*
 * Makes a sample workbook through libxlsxwriter and, apart from that, reads the entries of any zip
 * package through libzip. The two meet only at the file: scriviModelloXlsx must have closed the
 * workbook before vociZip can open it, since the package is written at the close.
 */
#include "support/modelloxlsx.h"

#include <QFile>
#include <QMap>
#include <xlsxwriter.h>
#include <zip.h>

namespace tz::test {

bool scriviModelloXlsx(const QString &path, bool formatiInteri)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet *dati = workbook_add_worksheet(wb, "Dati");
    lxw_worksheet *note = workbook_add_worksheet(wb, "Note");
    lxw_format *grassetto = workbook_add_format(wb);
    format_set_bold(grassetto);
    lxw_format *cifre = workbook_add_format(wb);
    format_set_num_format(cifre, "#,##0.00");
    format_set_bg_color(cifre, LXW_COLOR_YELLOW);

    worksheet_set_column(dati, 0, 0, 14, nullptr);
    worksheet_write_string(dati, 0, 0, "Vecchia intestazione", grassetto);
    // Rows and columns count from 0 here: 20 is column U, the last of the block, and 21 below is
    // V, the first outside it.
    worksheet_write_string(dati, 0, 20, "Ultima", grassetto);
    // Rows of an earlier run: 50 of them.
    for (int r = 1; r <= 50; ++r) {
        worksheet_write_string(dati, lxw_row_t(r), 0, "vecchio", nullptr);
        worksheet_write_number(dati, lxw_row_t(r), 9, r * 1.5, cifre);
        // The formula is the same text in all 50 rows, so each one refers to J2 and not to its own
        // row.
        worksheet_write_formula(dati, lxw_row_t(r), 13, "=J2*2", nullptr);
    }
    // Outside the block: column 22, row 1001.
    worksheet_write_string(dati, 0, 21, "fuori a destra", grassetto);
    worksheet_write_number(dati, 4, 21, 42, cifre);
    worksheet_write_string(dati, 1000, 0, "sotto il blocco", nullptr);
    worksheet_merge_range(dati, 2, 23, 2, 24, "unite", nullptr);
    if (formatiInteri) {
        lxw_format *verde = workbook_add_format(wb);
        format_set_bg_color(verde, LXW_COLOR_GREEN);
        worksheet_set_column(dati, 15, 15, 12, grassetto);
        worksheet_set_row(dati, 59, LXW_DEF_ROW_HEIGHT, verde);
    }

    worksheet_write_string(note, 0, 0, "Foglio di note", grassetto);
    worksheet_write_number(note, 1, 0, 3.25, cifre);
    // The close also frees the workbook with its sheets and formats, even when it fails: none of
    // these pointers may be used after it.
    return workbook_close(wb) == LXW_NO_ERROR;
}

QMap<QString, QByteArray> vociZip(const QString &path, bool compressi)
{
    QMap<QString, QByteArray> out;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        const zip_flags_t fl = compressi ? ZIP_FL_COMPRESSED : 0;
        // An entry that cannot be opened is still listed, with empty bytes.
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), fl);
        QByteArray data;
        if (f) {
            char buf[8192];
            zip_int64_t got;
            while ((got = zip_fread(f, buf, sizeof buf)) > 0)
                data.append(buf, qsizetype(got));
            zip_fclose(f);
        }
        out.insert(QString::fromUtf8(st.name), data);
    }
    // Discarding closes the archive without writing anything back to it.
    zip_discard(z);
    return out;
}

} // namespace tz::test
