#pragma once
// Twin pieces: in twin mode one roll inspected at full width becomes two
// pieces of the same length. The twin command copies the inspected piece
// into a second piece row, moves to it the defects lying in the second half
// of the width (their positions measured again from that half's edge) and
// prints both through the label print command. Both rows hold the roll as
// the operator left it: the lot suffix and the comment's capitals the split
// shows on the station's fields are the whole roll's and are not stored;
// each twin gets its own suffix, by its own allowance, when it is printed.
//
// The split is one transaction: the first twin's fields, the new row (its
// global number N and progressive P drawn as the highest + 1 under the
// table's lock) and the moved defects are stored together or not at all.
// Checks and questions come before it. A press on a piece already printed
// (chksosp ticked) reprints the pair recorded at this station; when no pair
// has been recorded, or the piece shown belongs to none, it is refused
// rather than printing other pieces. A press on either piece of that pair
// reprints it too, "Sospesa" clear included (its print was refused): the
// roll is split once.
#include "labels/controllipezza.h"
#include "labels/stampacartellino.h"
#include "platform/profilefile.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {
class Transaction;
}

namespace tz::labels {

// gemella(0) and gemella(1): the pair recorded since the form opened.
struct CoppiaGemelle {
    QString gemella[2] = {QStringLiteral("gemella1"), QStringLiteral("gemella2")};
    // The pair's file that stands but could not be read, and why; empty when
    // read or missing. No pair is known then, but the roll shown may be split
    // already: the twin command splits nothing while it is set.
    QString illeggibile;
    // Both hold piece numbers and the piece `numero`, a global number (not
    // 0 or blank), is one of them.
    bool contiene(const QString &numero) const;
};

// The pair outlives the station: a close or a crash between the split and
// the two labels would otherwise leave a press on the first twin, after the
// restart, splitting the roll once more into a third piece carrying the
// whole roll's metres. gemelle.txt in the station's folder, the two piece
// numbers one per line, replaced whole at every split.
QString percorsoCoppiaGemelle(const QString &cartella = {});
// The pair the file records; the form's initial pair (no pair) when the
// file is missing, cannot be read (`illeggibile` then names it) or does not
// hold two piece numbers.
CoppiaGemelle leggiCoppiaGemelle(const QString &percorso);
// False with the reason in `errore`; the file as it was.
bool scriviCoppiaGemelle(const QString &percorso, const CoppiaGemelle &coppia, QString *errore);

struct AgganciGemelle {
    std::function<void()> ricalcolaPeso;                        // txtCampo_Change(35)
    std::function<void()> suffissoBagno;                        // SuffissoBagno
    std::function<QString(const QString &, const QString &)> zerirad; // zerirad.ini section, key
    // Loads the piece of the work order with this global number into the
    // station (TrovaPezzaGen); false when there is none, or with the reason
    // in `errore` when it cannot be read.
    std::function<bool(const QString &dispo, const QString &numero, QString *errore)> caricaPezza;
    // The same by the piece's progressive, for the first twin of a roll
    // stored without a global number. Empty: by the number.
    std::function<bool(const QString &dispo, Amount progressivo, QString *errore)> caricaPezzaPerProgressivo;
    // The piece shown holds fields typed and not stored since it was loaded
    // or stored: a reprint, which loads both twins afresh, is refused rather
    // than drop them (defect rows not stored refuse the split and the
    // reprint alike: StazioneStampa::difettiNonRegistrati). Empty: nothing
    // to keep.
    std::function<bool()> modificheNonSalvate;
    // RicalcolaBonifico then CalcolaScelta on the piece loaded.
    std::function<void()> ricalcola;
    // The label print command on the piece loaded (1: first twin, 2: second).
    std::function<EsitoStampa(int gemella)> stampa;
    std::function<bool(const QString &punto)> guasto;           // tests: "divisione"
    // Where the split records its pair (percorsoCoppiaGemelle); empty: in
    // memory only.
    QString fileCoppia;
};

// The roll width W: KQ01_ALTFIT (116), KQ01_ALTEZZAUT (55), KQ01_ALTEZZA (2),
// the first above 0; 140 when none is.
Amount larghezzaRotolo(const std::function<QString(int)> &campo);

// The second twin's global number N, drawn inside `tx` under the piece
// table's lock: with a station range (pmax above 0) the highest number in
// pmin..pmax plus 1, pmin + 1 when the range holds none (a number above
// pmax: the caller refuses the twin); without a range the highest number of
// every piece plus 1, pmin + 1 when every stored number is Null, 1 when
// there is no piece. nullopt on a database failure.
std::optional<int64_t> gmNumeroGemella(Transaction &tx, qint64 pmin, qint64 pmax);

enum class EsitoGemelle { Stampate, Ristampate, Rifiutata, Fallita };

class Gemelle {
public:
    Gemelle(StazioneStampa &s, CoppiaGemelle &coppia, AgganciGemelle a, qint64 pmin, qint64 pmax)
        : m_s(s), m_coppia(coppia), m_a(std::move(a)), m_pmin(pmin), m_pmax(pmax)
    {
    }
    // cmdSdoppia_Click.
    EsitoGemelle esegui();
    QString errore() const { return m_errore; }

private:
    QString ini(const QString &sezione, const QString &chiave) const;
    // zerirad.ini as the split read it once, when no hook answers for it.
    ProfileFile::Parsed m_zerirad;
    StazioneStampa &m_s;
    CoppiaGemelle &m_coppia;
    AgganciGemelle m_a;
    qint64 m_pmin, m_pmax;
    QString m_errore;
};

} // namespace tz::labels
