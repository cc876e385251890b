#pragma once
// What the five delivery-note layouts share besides their page furniture:
// the options they are handed (ParametriBolla), the look-ups they make
// besides their rows (settings, sender headings, the accounting package's
// addresses, destinations, customer logos, declared metres, invoiced
// pieces, reference notes, incoming notes, certification) and the base
// class that keeps both for a run.
//
// The look-ups are a table of functions: the program's come from the
// database and the settings files (serviziBollaDalDatabase); tests put their
// own. Every answer is kept for the rest of the run (DatiBolla): the data do
// not change while a note prints, so a page asks the database only for what
// no earlier page asked. Rows that the layout opens from its data control are
// read whole first, and the addresses, destinations and logos of every code
// they hold are gathered before the first page.
#include "parametribolla.h"

#include "platform/amount.h"
#include "platform/dbvalue.h"
#include "platform/report/report.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace tz::reports::shipping {

// A customer of the accounting package (CG44_CLIFOR with its CG16_ANAGGEN
// row). Columns that are Null stay nullopt: the address lines the database
// joins are empty as soon as one of their parts is Null.
struct AnagraficaBolla {
    std::optional<QString> ragSoc, ragSocEx, indirizzo, cap, citta, prov, nazione;
};

// A row of the destinations table KQ37_DESTINAZIONI.
struct DestinazioneBolla {
    QString ragSoc, indirizzo, cap, citta, prov;
};

// How a declared-metres look-up builds the key of a work order, to compare
// it with a group's key: article, design and colour joined by blanks (Null
// as empty, nothing trimmed); the same three each trimmed, as the layout by
// article and dye bath keys its groups (an article the importer stored with
// a blank after it is still that article); or customer reference 2, a
// blank, the customer order and the untrimmed article text, without a blank
// between order and article.
enum class ChiaveDichiarati { ArticoloDisegnoColore, ArticoloDisegnoColoreTagliati, Rd2OrdineArticolo };

// The pieces' metres summed by the article-and-dye-bath layout.
enum class MisuraPezze {
    Lordi,       // KQ02_MT_LORDI
    Netti,       // KQ02_MT_LORDI less its allowance, none counting 0
    NettiSc1,    // first-grade pieces at full length, the others net
};

struct ServiziBolla {
    // zerirad.ini of the program folder; a missing key reads empty.
    std::function<QString(const QString &sezione, const QString &chiave)> impostazione;
    QString nomeDitta; // TarnoZT.ini [Varie] NomeDitta
    // The settings files above that stand but could not be read, by name
    // ("zerirad.ini", "TarnoZT.ini"): the note stops before its first page
    // rather than print as if they held no keys.
    QStringList impostazioniIlleggibili;
    // Line n (1..6) of the sender heading: qzdati.ini, or qzdatiDiv.ini for
    // the division, section [BOLLA], key INTEn.
    std::function<QString(bool divisione, int riga)> intestazione;
    QString cartellaProgramma; // Logo.jpg, LogoDiv.jpg
    QString piedeStampa;       // credit line along the left edge

    // Codes are plain whole numbers (see codiceBolla). nullopt: no row.
    // Every look-up whose read fails throws std::runtime_error, and the
    // note stops with the message; only the customer's country is left
    // out quietly, for registries without its column.
    std::function<std::optional<AnagraficaBolla>(qint64 codice)> anagrafica;
    std::function<std::optional<DestinazioneBolla>(qint64 codice)> destinazione;
    // KQ12_LOGO, empty when none; asked only for codes above 0.
    std::function<QString(qint64 cliente)> logoCliente;

    // Sum of KQ01_MT_CARICO (greggi: KQ01_MT_SCARICO) of one work order.
    std::function<std::optional<Amount>(const QString &dispo, bool greggi)> metriDispo;
    // Sum of KQ01_MT_CARICO of the work orders with a piece on the note whose
    // key, built as the form says, equals the text given.
    std::function<std::optional<Amount>(const QString &numero, const QString &anno, ChiaveDichiarati forma,
                                        const QString &chiave)>
        metriDichiarati;
    // Metres of the note's pieces whose work order's article key (trimmed
    // article, design, colour joined by blanks, then the trimmed customer
    // order reference when conDispoCli) equals the text given.
    std::function<std::optional<Amount>(const QString &numero, const QString &anno, const QString &chiave,
                                        bool conDispoCli, MisuraPezze misura)>
        metriPezzeArticolo;
    // Pieces of the work order (on any note) with an invoice number above 0.
    std::function<qint64(const QString &dispo)> pezzeFatturate;
    // NoteDdt and RiferimentiDdt of the shared helpers.
    std::function<QString(const QString &numero, const QString &anno)> noteDdt;
    std::function<QString(const QString &numero, const QString &anno, const QString &chiave)> riferimentiDdt;
    // KQ01_Certif2 of a work order, trimmed.
    std::function<QString(const QString &dispo)> certificazione;
};

// The program's look-ups, on the connection given (empty: the main one).
ServiziBolla serviziBollaDalDatabase(const QString &connection = {});

// A code as the layouts look it up: the text trimmed, read as a number, 0
// when it is not a whole one. "007 " and "7,00" are 7; "7,5" is 0.
qint64 codiceBolla(const QString &testo);

// The answers of one run, each asked once.
class DatiBolla {
public:
    void imposta(const ServiziBolla *servizi) { m_s = servizi; }
    QString impostazione(const QString &sezione, const QString &chiave);
    QString intestazione(bool divisione, int riga);
    std::optional<AnagraficaBolla> anagrafica(qint64 codice);
    std::optional<DestinazioneBolla> destinazione(qint64 codice);
    QString logoCliente(qint64 cliente);
    std::optional<Amount> metriDispo(const QString &dispo, bool greggi);
    std::optional<Amount> metriDichiarati(const QString &numero, const QString &anno, ChiaveDichiarati forma,
                                          const QString &chiave);
    std::optional<Amount> metriPezzeArticolo(const QString &numero, const QString &anno, const QString &chiave,
                                             bool conDispoCli, MisuraPezze misura);
    qint64 pezzeFatturate(const QString &dispo);
    QString noteDdt(const QString &numero, const QString &anno);
    QString riferimentiDdt(const QString &numero, const QString &anno, const QString &chiave);
    QString certificazione(const QString &dispo);

private:
    const ServiziBolla *m_s = nullptr;
    std::map<QString, QString> m_testi;
    std::map<qint64, std::optional<AnagraficaBolla>> m_anagrafiche;
    std::map<qint64, std::optional<DestinazioneBolla>> m_destinazioni;
    std::map<QString, std::optional<Amount>> m_metri;
    std::map<QString, qint64> m_fatturate;
};

// The five layouts.
enum class ModelloBolla { Standard, PerArticolo, PerPackingList, ArticoloBagno, OrdineCliente };

// Base of the delivery-note layouts: the options and the look-ups are handed
// over before the run (a layout made by the registry starts from cleared
// options and the program's look-ups).
class LayoutBolla : public rpt::Report {
public:
    explicit LayoutBolla(ModelloBolla modello);
    ModelloBolla modello() const { return m_modello; }

    // The options are copied; the look-ups replace the program's.
    void imposta(const ParametriBolla &parametri, ServiziBolla servizi);
    void imposta(const ParametriBolla &parametri);
    const ParametriBolla &parametri() const { return m_parametri; }
    const ServiziBolla &servizi() const { return m_servizi; }
    DatiBolla &dati() { return m_dati; }

    // Gathers the addresses, destinations and logos of the codes in the
    // rows, before the run (the rows opened from the data control go through
    // it by themselves).
    void raccogli(const std::vector<rpt::Row> &righe);
    // Runs on the rows given, gathered first.
    rpt::RunResult esegui(std::unique_ptr<rpt::RowSource> righe);

    // Controls lying wholly below their section's height are not printed,
    // as a section of a fixed height shows only what lies within it.
    void ritaglia(rpt::Section &s);

private:
    ModelloBolla m_modello;
    ParametriBolla m_parametri;
    ServiziBolla m_servizi;
    DatiBolla m_dati;
    bool m_serviziPropri = false;
};

// ---- number forms of the handlers ---------------------------------------
// A text as an amount (NullInValuta of the text).
Amount valoreBolla(const QString &testo);
// Metres of a text in yards: MetriInYarde (x 100 / 91.4, two decimals).
QString yardeBolla(const QString &testoMetri);
// An amount with a number format ("#,##0.00", "###,##0.00"); empty for nullopt.
QString formatoBolla(const std::optional<Amount> &v, const QString &formato);

} // namespace tz::reports::shipping
