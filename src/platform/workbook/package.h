#pragma once
// The workbook's package (the zip file) in memory, through libzip: opened
// over the bytes as read, its entries replaced, and closed into new bytes
// that the save writes through the house writer. Internal to
// src/platform/workbook.
//
// ZipArchive: opens the package checking its directory, and again without
//   that check for a package whose directory is merely untidy (its entries
//   still read); ok() false with error() when neither opens. finish()
//   writes the changes and gives the new package's bytes (nullopt with
//   error()); the entries not replaced are copied as they are.
// DeflatedPart: the new data of one entry, deflated at zlib's usual level
//   and given to libzip with its sizes and CRC as data already compressed
//   (ok() false when zlib failed); it must live until finish().
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <zip.h>
#include <zlib.h>

namespace tz::workbook::detail {

// libzip in memory -------------------------------------------------------

// A part a save rewrites, deflated here and handed to libzip as data
// already compressed (its sizes and CRC told in its stat), which libzip
// copies as it copies the untouched entries. Deflated at zlib's usual
// level, the one spreadsheet programs write with: libzip would deflate a
// replaced entry at its best compression (the level asked for is dropped
// when the entry was deflated before), several times slower on a sheet of
// thousands of rows for a file no smaller.
struct DeflatedPart {
    QByteArray compressed;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    zip_uint64_t read = 0;
    zip_error_t error;

    explicit DeflatedPart(const QByteArray &data) { zip_error_init(&error); deflateData(data); }
    ~DeflatedPart() { zip_error_fini(&error); }
    DeflatedPart(const DeflatedPart &) = delete;
    DeflatedPart &operator=(const DeflatedPart &) = delete;

    bool ok() const { return !compressed.isNull(); }

    void deflateData(const QByteArray &data)
    {
        constexpr int kLevel = 6;
        z_stream zs{};
        if (deflateInit2(&zs, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return;
        QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        zs.avail_in = uInt(data.size());
        zs.next_out = reinterpret_cast<Bytef *>(out.data());
        zs.avail_out = uInt(out.size());
        const int rc = deflate(&zs, Z_FINISH);
        const uLong written = zs.total_out;
        deflateEnd(&zs);
        if (rc != Z_STREAM_END)
            return;
        out.truncate(qsizetype(written));
        compressed = out;
        size = zip_uint64_t(data.size());
        crc = zip_uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.constData()),
                                 uInt(data.size())));
    }

    static zip_int64_t callback(void *userdata, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *p = static_cast<DeflatedPart *>(userdata);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            p->read = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min<zip_uint64_t>(len, zip_uint64_t(p->compressed.size()) - p->read);
            std::memcpy(data, p->compressed.constData() + p->read, size_t(n));
            p->read += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            st->size = p->size;
            st->comp_size = zip_uint64_t(p->compressed.size());
            st->crc = p->crc;
            st->comp_method = ZIP_CM_DEFLATE;
            st->encryption_method = ZIP_EM_NONE;
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD
                | ZIP_STAT_ENCRYPTION_METHOD;
            return zip_int64_t(sizeof(zip_stat_t));
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&p->error, data, len);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&p->error, ZIP_ER_INVAL, 0);
            return -1;
        }
    }
};

struct ZipArchive {
    zip_source_t *source = nullptr;
    zip_t *archive = nullptr;
    QString error;

    explicit ZipArchive(const QByteArray &data)
    {
        zip_error_t e;
        zip_error_init(&e);
        // libzip gets a copy it owns (malloc'd, freed by libzip): zip_close
        // writes the new package into the same source, and when it keeps
        // the entries before the first one replaced it shares their bytes
        // with the old buffer and frees them with free() later. Over the
        // QByteArray's own memory that freed what Qt owns.
        const size_t n = size_t(data.size());
        void *copy = std::malloc(std::max<size_t>(n, 1));
        if (!copy) {
            error = QStringLiteral("memoria insufficiente");
            zip_error_fini(&e);
            return;
        }
        if (n > 0)
            std::memcpy(copy, data.constData(), n);
        source = zip_source_buffer_create(copy, zip_uint64_t(n), 1, &e);
        if (!source) {
            std::free(copy);
            error = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            return;
        }
        archive = zip_open_from_source(source, ZIP_CHECKCONS, &e);
        if (!archive) {
            // Without ZIP_CHECKCONS for packages whose directory is merely
            // untidy: the entries still read.
            zip_error_fini(&e);
            zip_error_init(&e);
            archive = zip_open_from_source(source, 0, &e);
        }
        if (!archive) {
            error = QString::fromUtf8(zip_error_strerror(&e));
            zip_source_free(source);
            source = nullptr;
        } else {
            // Kept beyond zip_close, which writes the new package into it.
            zip_source_keep(source);
        }
        zip_error_fini(&e);
    }
    ~ZipArchive()
    {
        if (archive)
            zip_discard(archive);
        if (source)
            zip_source_free(source);
    }
    bool ok() const { return archive != nullptr; }
    QString archiveError() const { return QString::fromUtf8(zip_strerror(archive)); }

    // Closes the archive (writing the changes into the buffer) and gives
    // the package's bytes.
    std::optional<QByteArray> finish()
    {
        if (zip_close(archive) != 0) {
            error = archiveError();
            return std::nullopt;
        }
        archive = nullptr;
        if (zip_source_open(source) < 0) {
            error = QString::fromUtf8(zip_error_strerror(zip_source_error(source)));
            return std::nullopt;
        }
        QByteArray out;
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_source_read(source, buf, sizeof buf)) > 0)
            out.append(buf, qsizetype(n));
        const bool failed = n < 0;
        if (failed)
            error = QString::fromUtf8(zip_error_strerror(zip_source_error(source)));
        zip_source_close(source);
        if (failed)
            return std::nullopt;
        return out;
    }
};

} // namespace tz::workbook::detail
