#pragma once
// The defect list of the piece under inspection as one model: every row of
// `listdif` (its text, in the layout of rigadifetto.h) goes together with
// its two description lines (`listdescdif` in Italian, `listDescDif2` in
// the language of the work order) and its picture entry (`lstjpg`: a file
// name, "-" for none, or empty). Entry i of each belongs to row i, and every
// change (append, delete, edit, replace, load, clear) changes the four
// together, so they cannot drift apart: the save stores picture i with row
// i, the labels print description i beside row i.
//
// One command breaks that step on purpose: the hidden "Elimina difetto"
// (togliSoloRiga) takes a row's text alone, the description and picture
// lists staying as they are. Row i then stands beside the entries that were
// the next row's, and the lists' last entries stand past the last row
// (descrizioniOltre, immaginiOltre); rows appended later take those entries
// in turn, as the boxes' own appending pairs them.
//
// The open running defects (`listdifape`, 17-character rows) are kept here
// too, apart from the rows.
//
// The descriptions come from a describer the station supplies (a look-up in
// the defect table), handed each row without its back-side mark
// (rigaSulSuoLato); without one they are empty. The form's list boxes show
// the model (VistaListaDifetti) and never hold anything of their own.
#include "quality/rigadifetto.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QListWidget;

namespace tz {

struct VoceDifetto {
    QString riga;          // the row of listdif
    QString descrizione;   // listdescdif
    QString descrizione2;  // listDescDif2
    QString immagine;      // lstjpg
    LatoRiga lato;         // the side it stands for (rigaSulSuoLato)
};

class ListaDifetti : public QObject {
    Q_OBJECT
public:
    // The two descriptions of a row (Italian, work order's language).
    using Descrittore = std::function<std::pair<QString, QString>(const QString &riga)>;

    explicit ListaDifetti(QObject *parent = nullptr);

    void setDescrittore(Descrittore d) { m_descrittore = std::move(d); }

    // --- rows -------------------------------------------------------------
    int conta() const { return int(m_voci.size()); }
    bool vuota() const { return m_voci.isEmpty(); }
    const VoceDifetto &voce(int i) const { return m_voci.at(i); }
    const QList<VoceDifetto> &voci() const { return m_voci; }
    QString riga(int i) const { return m_voci.at(i).riga; }
    QStringList righe() const;
    QStringList immagini() const;
    QStringList descrizioni() const;
    QStringList descrizioni2() const;
    // The description and picture entries standing past the last row.
    int descrizioniOltre() const { return int(m_descrizioniOltre.size()); }
    int immaginiOltre() const { return int(m_immaginiOltre.size()); }

    // Appends a row with its picture entry; its descriptions are looked up.
    // The index of the new row.
    int aggiungi(const QString &riga, const QString &immagine = {});
    // Appends rows that already carry their descriptions and pictures.
    void aggiungiVoci(const QList<VoceDifetto> &voci);
    // Changes the text of row i (its descriptions are looked up again, its
    // picture stays). False for an index out of range.
    bool modificaRiga(int i, const QString &riga);
    // Appends text to the end of row i (the allowance column once known).
    bool accodaARiga(int i, const QString &testo);
    bool rimuovi(int i);
    // The hidden "Elimina difetto": row i's text leaves the list, the rows
    // after it moving up one; every description and picture entry stays at
    // its index. False for an index out of range.
    bool togliSoloRiga(int i);
    // The whole list replaced (a load, the editing dialog); descriptions looked up.
    void sostituisci(const QList<VoceDifetto> &voci);
    void svuota();
    // AggDescDif: the descriptions of every row looked up again.
    void aggiornaDescrizioni();

    // The list holds both sides of a stored piece (each row's side in its
    // lato) rather than the side shown alone: its save replaces every stored
    // row of the piece, not those of one side. Set by the loaders; emptying
    // the list ends it; replacing the rows (the editing dialog, the rows as
    // stored after a save) keeps it.
    bool entrambiLati() const { return m_entrambiLati; }
    void setEntrambiLati(bool entrambi) { m_entrambiLati = entrambi; }
    QList<LatoRiga> lati() const;

    // The rows as they are stored: marked by the loaders and once a save
    // has stored the rows shown. modificataDaRegistrata() tells whether the
    // rows, their pictures or sides have changed since (a row taken away or
    // edited after the end of the piece, not yet saved); false when nothing
    // was ever marked.
    void segnaRegistrata();
    bool modificataDaRegistrata() const;
    // The rows are exactly the ones last marked stored (false when nothing
    // was ever marked): none of them was typed here.
    bool comeRegistrata() const { return m_registrata && *m_registrata == istantanea(); }

    // The selected row (-1 for none): the station selects the last one after each key.
    int selezionata() const { return m_selezionata; }
    void seleziona(int i);
    void selezionaUltima() { seleziona(conta() - 1); }

    // --- open running defects (listdifape) --------------------------------
    const QStringList &aperti() const { return m_aperti; }
    void apri(const QString &rigaAperta);
    bool chiudiAperto(int i);
    void svuotaAperti();
    int apertoSelezionato() const { return m_apertoSelezionato; }
    void selezionaAperto(int i);

signals:
    // Anything of the rows changed (the views show them again).
    void cambiata();
    // Row i appended, or changed in place: the views touch that row alone.
    void aggiunta(int i);
    void rigaCambiata(int i);
    void selezioneCambiata(int i);
    void apertiCambiati();

private:
    VoceDifetto descritta(const QString &riga, const QString &immagine, const LatoRiga &lato = {}) const;
    // Appends a row: with entries standing past the last row it takes the
    // first of them and its own go to the end.
    void accoda(VoceDifetto v);

    QList<VoceDifetto> m_voci;
    QList<std::pair<QString, QString>> m_descrizioniOltre; // listdescdif, listDescDif2
    QStringList m_immaginiOltre;                            // lstjpg
    QStringList m_aperti;
    Descrittore m_descrittore;
    int m_selezionata = -1;
    int m_apertoSelezionato = -1;
    bool m_entrambiLati = false;
    struct Registrata {
        QStringList righe, immagini;
        QList<LatoRiga> lati;
        bool entrambiLati = false;
        bool operator==(const Registrata &) const = default;
    };
    Registrata istantanea() const;
    std::optional<Registrata> m_registrata;
};

// The form's list boxes showing a model: each refills from it when it
// changes. Any box may be nullptr. Selecting a row in `listdif` selects its
// description (listdif_Click) and the model's selected row.
class VistaListaDifetti : public QObject {
    Q_OBJECT
public:
    struct Caselle {
        QListWidget *listdif = nullptr;
        QListWidget *listdescdif = nullptr;
        QListWidget *listDescDif2 = nullptr;
        QListWidget *lstjpg = nullptr;
        QListWidget *listdifape = nullptr;
    };
    VistaListaDifetti(ListaDifetti &lista, const Caselle &caselle, QObject *parent = nullptr);

    void mostra();

private:
    void mostraAperti();
    void mostraRiga(int i, bool nuova);
    ListaDifetti &m_lista;
    Caselle m_caselle;
    bool m_inAggiornamento = false;
};

} // namespace tz
