#include "rigadifetto.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The value of a column: blank is nullopt, a text that is no number 0.
std::optional<Amount> valoreColonna(const QString &riga, ColonnaRiga c)
{
    const QStringView testo = QStringView(riga).mid(c.inizio, c.larghezza).trimmed();
    if (riga.size() <= c.inizio || testo.isEmpty())
        return std::nullopt;
    return regional::readTypedAmount(testo).value_or(Amount());
}

// The value right-aligned in its column (blanks for nullopt); false when it is wider.
bool scriviColonna(QString &riga, ColonnaRiga c, const std::optional<Amount> &valore)
{
    const QString testo = valore ? testoValoreRiga(*valore) : QString();
    if (testo.size() > c.larghezza)
        return false;
    riga += testo.rightJustified(c.larghezza, u' ');
    return true;
}

bool scriviTesto(QString &riga, ColonnaRiga c, const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.size() > c.larghezza)
        return false;
    riga += t.rightJustified(c.larghezza, u' ');
    return true;
}

} // namespace

QString testoValoreRiga(Amount v)
{
    return regional::numberText(v);
}

bool parolaDiMisura(const QString &parola)
{
    static const QStringList parole = {u"ALT"_s, u"RAP"_s, u"STF"_s, u"STS"_s, u"SPA"_s};
    return parole.contains(parola);
}

bool rigaDiMisura(const QString &riga)
{
    return parolaDiMisura(riga.left(3));
}

RigaDifetto RigaDifetto::leggi(const QString &riga)
{
    RigaDifetto r;
    r.misura = rigaDiMisura(riga);
    r.codice = riga.mid(ColonneRiga::Codice.inizio, ColonneRiga::Codice.larghezza).trimmed();
    if (!r.codice.isEmpty())
        r.dimensione = r.codice.back().toUpper();
    const bool grezzo = r.misura || riga.left(3).toUpper() == u"COM"_s;
    const int n = int(riga.size());
    if (n <= 17)
        r.forma = FormaRiga::Aperta;
    else if (n <= 27)
        r.forma = FormaRiga::Chiusa;
    else if (n <= 47)
        r.forma = grezzo ? FormaRiga::Grezzo : FormaRiga::Posizioni;
    else
        r.forma = FormaRiga::Completa;
    r.daMetri = valoreColonna(riga, ColonneRiga::DaMetri);
    r.aMetri = valoreColonna(riga, ColonneRiga::AMetri);
    if (r.forma == FormaRiga::Grezzo) {
        r.aOrdito = valoreColonna(riga, ColonneRiga::Grezzo);
    } else {
        r.daOrdito = valoreColonna(riga, ColonneRiga::DaOrdito);
        r.aOrdito = valoreColonna(riga, ColonneRiga::AOrdito);
    }
    r.bonifico = riga.mid(ColonneRiga::Bonifico.inizio, ColonneRiga::Bonifico.larghezza).trimmed();
    r.finale = riga.right(5);
    return r;
}

std::optional<QString> RigaDifetto::scrivi() const
{
    const ColonnaRiga c = ColonneRiga::Codice;
    const QString testa = codice.trimmed();
    if (testa.size() > c.larghezza)
        return std::nullopt;
    QString riga = testa.leftJustified(c.larghezza, u' ');
    if (!scriviColonna(riga, ColonneRiga::DaMetri, daMetri))
        return std::nullopt;
    if (forma == FormaRiga::Aperta)
        return riga;
    if (!scriviColonna(riga, ColonneRiga::AMetri, aMetri))
        return std::nullopt;
    switch (forma) {
    case FormaRiga::Aperta:
    case FormaRiga::Chiusa:
        return riga;
    case FormaRiga::Grezzo:
        if (!scriviColonna(riga, ColonneRiga::Grezzo, aOrdito))
            return std::nullopt;
        return riga;
    case FormaRiga::Posizioni:
    case FormaRiga::Completa:
        if (!scriviColonna(riga, ColonneRiga::DaOrdito, daOrdito)
            || !scriviColonna(riga, ColonneRiga::AOrdito, aOrdito))
            return std::nullopt;
        if (forma == FormaRiga::Completa && !scriviTesto(riga, ColonneRiga::Bonifico, bonifico))
            return std::nullopt;
        return riga;
    }
    return std::nullopt;
}

TipoRiga RigaDifetto::tipo() const
{
    if (parolaDiMisura(codice.left(3)))
        return TipoRiga::Misura;
    if (codice.left(3).toUpper() == u"COM"_s)
        return TipoRiga::Componente;
    return TipoRiga::Difetto;
}

int RigaDifetto::numeroComponente() const
{
    const QString cifre = codice.mid(3, 2);
    int n = 0;
    bool scritto = false;
    for (QChar ch : cifre) {
        if (!ch.isDigit())
            break;
        n = n * 10 + ch.digitValue();
        scritto = true;
    }
    // Reloaded from its stored row the mark is headed "COM" alone, its
    // number kept where a defect keeps its end: saved again, it would be
    // component 0.
    if (!scritto && aMetri) {
        const Amount numero = aMetri->round(0, Rounding::HalfEven);
        if (numero > Amount() && numero < Amount(100))
            n = int(numero.wholePart());
    }
    return n;
}

std::optional<ComponenteSalvato> componenteSalvato(const RigaDifetto &r)
{
    if (r.tipo() != TipoRiga::Componente)
        return std::nullopt;
    return ComponenteSalvato{r.numeroComponente()};
}

std::optional<QString> scriviRigaDifetto(const QString &bloccoCodice, Amount daMetri, Amount aMetri,
                                         Amount daOrdito, Amount aOrdito, const std::optional<Amount> &bonifico)
{
    RigaDifetto r;
    r.forma = bonifico ? FormaRiga::Completa : FormaRiga::Posizioni;
    r.codice = bloccoCodice;
    r.daMetri = daMetri;
    r.aMetri = aMetri;
    r.daOrdito = daOrdito;
    r.aOrdito = aOrdito;
    if (bonifico)
        r.bonifico = testoValoreRiga(*bonifico);
    return r.scrivi();
}

std::optional<QString> rigaDelDifetto(const DifettoPerRiga &d, const ProfiloCaricaDifetti &profilo)
{
    RigaDifetto r;
    r.daMetri = d.daMetri;
    r.aMetri = d.aMetri;
    if (d.codice == u"ALT"_s || d.codice == u"RAP"_s) {
        r.forma = FormaRiga::Chiusa;
        r.codice = d.codice;
    } else if (parolaDiMisura(d.codice)) {
        r.forma = FormaRiga::Grezzo;
        r.codice = d.codice;
        r.aOrdito = d.aOrdito;
    } else {
        r.forma = FormaRiga::Completa;
        r.codice = (profilo.segnaRetro ? d.lato : QString()) + d.codice + d.dimensione;
        r.daOrdito = d.daOrdito;
        r.aOrdito = d.aOrdito;
        r.bonifico = d.bonifico;
        if (profilo.ufficio && rigaDiMisura(r.codice.trimmed()))
            r.forma = FormaRiga::Posizioni;
    }
    return r.scrivi();
}

std::optional<QList<RigaCaricata>> caricaRigheDifetti(const QString &dispo, Amount progressivo,
                                                      ProfiloCaricaDifetti profilo, const QString &connection,
                                                      QString *errore)
{
    QString sql = u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, "
                  "KQ03_DIFORA, KQ03_BONIFICO, KQ03_JPG, KQ03_RETRO"_s;
    if (profilo.ufficio)
        sql += u", KQ03_ID, KQ03_STATO, KQ03_GRPDIF"_s;
    // Under either spelling of the work order: a defect an importer stored
    // with the blank after the number is its piece's (of twin work orders,
    // each piece has its own spelling's).
    sql += u" FROM KQ03_DIFETTI WHERE "_s + condizioneDifettiDellaPezza();
    if (profilo.faccia == FacciaDifetti::Fronte)
        sql += u" AND (KQ03_RETRO IS NULL OR KQ03_RETRO <> 'R')"_s;
    else if (profilo.faccia == FacciaDifetti::Retro)
        sql += u" AND KQ03_RETRO = 'R'"_s;
    // Rows at one start come in the order they were stored; a row without its
    // start metre comes first on either engine (PostgreSQL would put it last).
    sql += u" ORDER BY KQ03_DA_METRI NULLS FIRST, KQ03_ID"_s;
    Query q(connectionOrMain(connection));
    if (!q.exec(sql, parametriDifettiDellaPezza(dispo, progressivo))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    // A Null number is a blank column.
    auto numero = [&q](int i) -> std::optional<Amount> {
        if (q.value(i).isNull() || NullInTesto(q.value(i)).isEmpty())
            return std::nullopt;
        return NullInValuta(q.value(i));
    };
    QList<RigaCaricata> righe;
    while (q.next()) {
        // The code as stored, the one blank after it an importer leaves
        // kept: of a code kept under both spellings in the defect table, the
        // list's readers (labels, maps) take the row of its own.
        const QString codice = codiceDellaChiave(testoComeSalvato(q.value(0)));
        // The side letter as stored (the print form shows it so); its side
        // case-blind, as the queries of each side compare it: an "r" another
        // writer stored is the back side here too.
        const QString latoLetto = NullInTesto(q.value(8));
        DifettoPerRiga d;
        d.codice = codice;
        d.dimensione = NullInTesto(q.value(1));
        d.lato = latoLetto;
        d.daMetri = numero(2);
        d.aMetri = numero(3);
        d.daOrdito = numero(4);
        d.aOrdito = numero(5);
        d.bonifico = NullInTesto(q.value(6));
        // Only an ordinary row is marked.
        const QString segno = profilo.segnaRetro && !parolaDiMisura(codice) ? latoLetto : QString();
        std::optional<QString> riga = rigaDelDifetto(d, profilo);
        if (!riga) {
            // Stored by a writer that knew no list: said as what it is, not
            // as a read that failed.
            if (errore)
                *errore = u"il difetto %1%2 a metri %3 non entra nell'elenco dei difetti"_s.arg(
                    codice, d.dimensione, d.daMetri ? testoValoreRiga(*d.daMetri) : QString());
            return std::nullopt;
        }
        RigaCaricata caricata{*riga, NullInTesto(q.value(7)), {}, {}, {}, {}};
        if (profilo.faccia == FacciaDifetti::Tutte)
            caricata.lato = {latoLetto.toUpper() == u"R"_s, segno};
        if (profilo.ufficio) {
            // Hidden as every query of the column takes it: an "n" another
            // writer stored is hidden too.
            if (NullInTesto(q.value(10)).compare(u"N"_s, Qt::CaseInsensitive) == 0)
                caricata.riga += u"*****"_s;
            caricata.id = NullInTesto(q.value(9));
            caricata.codice = codice;
            caricata.gruppo = NullInTesto(q.value(11));
        }
        righe.append(caricata);
    }
    return righe;
}

QStringList righeDifettiPezza(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                              const QString &connection)
{
    return righeDifettiPezzaLette(dispo, progressivo, faccia, connection).value_or(QStringList());
}

std::optional<QStringList> righeDifettiPezzaLette(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                                                  const QString &connection)
{
    const auto caricate = caricaRigheDifetti(codiceDellaChiave(dispo), progressivo, {faccia, false}, connection);
    if (!caricate)
        return std::nullopt;
    QStringList righe;
    for (const RigaCaricata &r : *caricate)
        righe << r.riga;
    return righe;
}

RigaSulLato rigaSulSuoLato(const QString &riga, const LatoRiga &lato, bool retroMostrato)
{
    RigaSulLato r{riga, lato.retro.value_or(retroMostrato)};
    const QString testa = riga.left(ColonneRiga::Codice.larghezza);
    if (!lato.segno.isEmpty() && testa.startsWith(lato.segno) && testa.trimmed().size() > lato.segno.size())
        r.riga = testa.mid(lato.segno.size()).leftJustified(ColonneRiga::Codice.larghezza)
                 + riga.mid(ColonneRiga::Codice.larghezza);
    return r;
}

std::pair<QString, LatoRiga> rigaConSegnoRetro(const QString &riga, bool retro)
{
    const QString testa = riga.left(ColonneRiga::Codice.larghezza).trimmed();
    // The loader marks ordinary rows alone: a measure keeps its word.
    if (!retro || rigaDiMisura(riga) || testa.isEmpty() || testa.size() >= ColonneRiga::Codice.larghezza)
        return {riga, {retro, {}}};
    return {(u"R"_s + testa).leftJustified(ColonneRiga::Codice.larghezza) + riga.mid(ColonneRiga::Codice.larghezza),
            {true, u"R"_s}};
}

RigheSulLato righeSulLoroLato(const QStringList &righe, const QList<LatoRiga> &lati, bool entrambiLati,
                              bool retroMostrato)
{
    RigheSulLato out;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        LatoRiga lato = lati.value(i);
        if (!entrambiLati)
            lato.retro.reset();
        const RigaSulLato r = rigaSulSuoLato(righe.at(i), lato, retroMostrato);
        out.righe << r.riga;
        out.retro << r.retro;
    }
    return out;
}

std::pair<QStringList, QList<LatoRiga>> righeMostrate(const QStringList &righe, const QList<bool> &retro,
                                                      bool entrambiLati)
{
    std::pair<QStringList, QList<LatoRiga>> out;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const auto [riga, lato] = entrambiLati ? rigaConSegnoRetro(righe.at(i), retro.value(i))
                                               : std::pair<QString, LatoRiga>{righe.at(i), {}};
        out.first << riga;
        out.second << lato;
    }
    return out;
}

CodiceSenzaRetro codiceSenzaSegnoRetro(const QString &codice,
                                       const std::function<bool(const QString &)> &nellaTabella)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return {};
    const QChar primo = c.front().toUpper();
    if (primo != u'R' && primo != u'X')
        return {c, false};
    if (nellaTabella && nellaTabella(c))
        return {c, false};
    return {c.mid(1).trimmed(), true};
}

} // namespace tz
