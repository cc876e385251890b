#pragma once
// Loading a stored piece into the station (TrovaPezza by its progressive,
// TrovaPezzaGen by its global number), for the reopening from the piece
// choice, cut and reopen, the pause of the Qvd mode and the stored piece
// opened for changes.
//
// A load puts the KQ02_Pezze row into the station's piece fields, ticks
// "Sospesa" for KQ02_SOSP exactly "S", unlocks fields 11 to 266 (22, 23, 34
// and 41 stay locked), enables the label button and loads the defect list
// through the hook (always by the progressive of the row found: a global
// number may differ from it). The work order is taken without the blanks a
// number may have been typed with after it, and found as typed or as an
// importer stores it, with one blank after it; the defects are those under
// the row's own key. No such piece, or the database failing on
// the row or on its defects: the fields show no piece, the defect lists are
// empty and nothing else changes.
//
// With a back side named (LRetro not blank) TrovaPezzaGen asks which side
// to inspect ("FRONTE"/"RETRO", or "ROVESCIO"/"DRITTO" in the "Rovescio"
// naming) and loads only that side's defects; the side offered first gets
// light-blue counter text on a pale-yellow defect field.
#include "station/pezza/schermopezza.h"

namespace tz {

class TrovaPezza {
public:
    TrovaPezza(ContestoStazione &ctx, SchermoPezza &schermo, const AgganciPezza &hook)
        : m_ctx(ctx), m_schermo(schermo), m_hook(hook) {}

    // True when the piece was found and loaded. `numero`: the global number
    // the piece at that progressive must carry (a row read before, whose
    // progressive another piece may hold since); another one is no piece.
    bool perProgressivo(const QString &codDispo, Amount prog, std::optional<Amount> numero = std::nullopt);
    bool perNumero(const QString &codDispo, Amount numero);
    // By its global number on the side given (Tutti: both), as the question
    // answered so would load it, without asking.
    bool perNumeroSulLato(const QString &codDispo, Amount numero, LatoDifetti lato);
    // A piece stored without a global number, by its progressive, loaded as
    // by its number: the side asked (`lato` nullopt) or the one given; a
    // piece there that carries a number is not it.
    bool perProgressivoSenzaNumero(const QString &codDispo, Amount prog, std::optional<LatoDifetti> lato);

    // The row loaded last (empty when none was found).
    const RecordPezza &riga() const { return m_riga; }
    // The database's reason when the last load failed on it.
    const QString &errore() const { return m_errore; }

    // The last column of the piece fields (the field array's member count).
    static constexpr int UltimoCampoPezza = 266;

private:
    bool carica(const QString &codDispo, const QString &colonna, Amount valore, bool chiediLato,
                std::optional<LatoDifetti> latoDato = std::nullopt, std::optional<Amount> numero = std::nullopt);

    ContestoStazione &m_ctx;
    SchermoPezza &m_schermo;
    const AgganciPezza &m_hook;
    RecordPezza m_riga;
    QString m_errore;
};

// Reads one piece row (every column) of a work order by a key column, the
// work order in both spellings (codiceComeSalvato; of an order kept under
// both, the row of the spelling given); nullopt when the database fails,
// an empty row when there is none.
std::optional<RecordPezza> leggiRigaPezza(const QString &codDispo, const QString &colonna, Amount valore,
                                        const QString &connection, QString *errore = nullptr);

} // namespace tz
