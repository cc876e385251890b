#pragma once
// The numbered fields of the station (txtCampo): one text per index from 0
// to 927. A field is bound to a column of the current work-order row
// (KQ01_Schede) or of the current piece row (KQ02_Pezze), or unbound and
// written and read by code. Bound fields show their row's column, and what
// is written into them goes into the row, so fields bound to one column
// (11 and 76, 36 and 55, 45 and 8, ...) always show the same value. The
// label layouts print fields by number: a field nobody fills reads empty.
//
// Which field is bound to what, and which fields limit typing, is declared
// once in campitarno.cpp.
#include "platform/dbvalue.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace tz {

enum class OrigineCampo { Nessuna, Dispo, Pezza };

class CampiTarno {
public:
    static constexpr int IndiceMassimo = 927;

    static bool indiceValido(int i) { return i >= 0 && i <= IndiceMassimo; }
    // Where the field takes its value from; Nessuna for unbound fields and
    // for indexes out of range.
    static OrigineCampo origine(int i);
    // The bound column as declared; empty for unbound fields.
    static QString colonna(int i);
    // Characters the operator may type; 0 = no limit.
    static int limite(int i);
    // The station has 266 fields between 0 and 927, with gaps (no 124, 125,
    // 127, 131, 151 to 156, ..., 351 to 700, 711 to 900, 926): code walking
    // the fields by number skips the missing ones.
    static bool esiste(int i);
    // The existing indexes from `da` to `a`, ascending.
    static QList<int> esistenti(int da, int a);
    // The caption beside the field ("Kg" for 35); empty for label fields.
    static QString didascalia(int i);
    // The range of a numeric field is its column's (limitePezza,
    // quality/recordpezza.h), the one every road that writes it keeps.
    // A datum of the piece (the piece frame, the additional data, the Qvd
    // and FrmSartena frames): what the operator checks after the end.
    static bool datoPezza(int i);
    // The indexes bound to a row, ascending.
    static QList<int> campiLegati(OrigineCampo o);

    // The text of field i; empty for an index out of range.
    QString testo(int i) const;
    // Writes field i (a bound field writes its row's column, and so every
    // field bound to it). False, nothing written, for an index out of range.
    bool imposta(int i, const QString &testo);
    // Every field, bound and unbound, back to empty.
    void svuotaTutto();
    // A new piece: no piece row (every field bound to it reads empty and a
    // save carries nothing of the piece shown before), and the piece's data
    // that no row holds (the norm's grade 164, the skew measures 201 to 210,
    // the new roll 301 to 305, and 52, 63, 64 computed from the piece's
    // fields) empty too. The work order's fields and the station's own (work
    // order number, operator, station, date) stay. The change reactions see
    // every field that changed: callers switch them off around this.
    void svuotaPezza();

    // The piece as it is stored: marked when a save has written the fields
    // shown, or a piece row was loaded. pezzaModificata() tells whether the
    // piece's columns or its unbound data have been changed since (typed
    // after the end of piece and not yet saved); true when nothing was ever
    // marked, so that an edit is never taken for stored.
    void segnaPezzaRegistrata();
    // Only these columns of the piece (any case) as stored, as the fields
    // hold them now: for a writer that stores some columns and leaves the
    // rest typed, waiting for the save. Nothing when no piece was marked.
    void segnaColonneRegistrate(const QStringList &colonne);
    bool pezzaModificata() const;
    // The piece's columns as last loaded or stored (upper-case names), what
    // the station started from: another workplace's save since is told
    // against it.
    QHash<QString, DbValue> rigaComeRegistrata() const;
    // The captions of the piece's columns, by the fields that show them
    // (upper-case column -> caption without its colon).
    static QHash<QString, QString> didascalieColonnePezza();
    // The piece's data (datoPezza) the operator typed: each field whose text
    // differs from the piece as last loaded or stored (one field for each
    // column; the piece's progressive 10, metres 11 and number 41, which
    // the station keeps otherwise, and the fields computed from the others
    // left out), ascending, with its text.
    QList<std::pair<int, QString>> datiPezzaDigitati() const;

    // The text a field shows for the stored value of `colonna`: NullInTesto
    // of it, except that in a text column holding a measure (the skews
    // KQ02_STF*, the test values KQ02_TEST*, the widths KQ02_ALTEZZA_P,
    // KQ02_ALTTOTDIC, KQ02_ALTTOTRIL) a text of whole digits followed by
    // ".0" loses the ".0". A number written into a text column is kept by
    // SQLite in its REAL form ("4.0" for 4) and by PostgreSQL as "4": the
    // field shows "4" on both. Codes (customer numbers, references) are
    // shown as stored.
    static QString testoDaValore(const QString &colonna, const DbValue &v);
    // A new current row: the bound fields show its columns (as text, by
    // testoDaValore), the ones it lacks read empty. Column names match
    // without regard to case. The piece's work order (its key, shown by no
    // field) is kept as stored, an importer's blank after it included.
    void caricaRiga(OrigineCampo o, const QHash<QString, DbValue> &riga);
    // The piece row as the fields hold it now: its texts as typed, the
    // columns written by name, the piece as last loaded or stored. For a
    // writer that loads the row it is about to store, to put back what was
    // on show when the store fails.
    struct StatoPezza {
        QHash<QString, QString> riga;
        QSet<QString> perNome;
        std::optional<std::pair<QHash<QString, QString>, QHash<QString, QString>>> registrata;
    };
    StatoPezza statoPezza() const { return {m_pezza, m_perNomePezza, m_pezzaRegistrata}; }
    void ripristinaPezza(const StatoPezza &s);
    // The columns of a row as the fields hold them now (upper-case names):
    // what a save stores.
    QHash<QString, QString> riga(OrigineCampo o) const;
    // What a save of the row stores: the columns the numbered fields show and
    // those a box bound by name has written since the row was loaded. The
    // other columns of a loaded row (invoice, packing list, marks other
    // workplaces write) are neither carried into a new piece nor written back
    // over what another workstation stored meanwhile.
    QHash<QString, QString> rigaDaSalvare(OrigineCampo o) const;
    // A column of the current row that no numbered field shows, for a box
    // bound to it by name (the Qvd cause box shows KQ02_TEST1): its text, and
    // a typed text put into the row, which a save stores with the fields.
    QString testoColonna(OrigineCampo o, const QString &colonna) const;
    void impostaColonna(OrigineCampo o, const QString &colonna, const QString &testo);

    // Told the index of every field whose text changed (each field bound to
    // a changed column included), so the form can show it.
    std::function<void(int)> cambiato;
    // Told when a row was loaded or emptied, or one of its columns written by
    // name, so the boxes bound by name can show it.
    std::function<void(OrigineCampo)> rigaCambiata;

private:
    void notifica(int i) const;
    void notificaColonna(OrigineCampo o, const QString &colonnaMaiuscola) const;
    void notificaRiga(OrigineCampo o) const;

    QHash<int, QString> m_liberi;
    QHash<QString, QString> m_dispo; // upper-case column -> text
    QHash<QString, QString> m_pezza;
    QSet<QString> m_perNomeDispo; // columns written by name since the row was loaded
    QSet<QString> m_perNomePezza;
    QHash<QString, QString> datiPezzaSenzaRiga() const;
    std::optional<std::pair<QHash<QString, QString>, QHash<QString, QString>>> m_pezzaRegistrata;
};

} // namespace tz
