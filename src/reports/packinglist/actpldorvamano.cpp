#include "actpldorvamano.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/regional.h"
#include "reports/lists/cornice.h"

#include <QDir>

#include <algorithm>

namespace tz::reports::packinglist {

using namespace tz::rpt;

namespace {

const QChar kManoCR(13);

QString separatoreManoPL()
{
    return QStringLiteral("     ") + QString(95, u'_');
}

// "Tot Bagno" and "TOT PL" lines: the sums from the 41st character, under
// "Mt" and "Kg"; a sum none of the pieces held is blank.
QString sommeManoPL(const QString &inizio, const std::optional<Amount> &metri, const std::optional<Amount> &kg)
{
    const auto testo = [](const std::optional<Amount> &v) { return v ? NullInTesto(DbValue(*v)) : QString(); };
    return inizio.leftJustified(40, u' ') + CampoFisso(testo(metri), 15) + CampoFisso(testo(kg), 15);
}

// A row's metres or kilograms as the totals take them: the columns as
// typed in the grid, a point typed in place of the decimal comma being the
// comma (12.5 metres are not 125); nullopt for what is no amount, which the
// totals leave out and the warning names. An empty cell reads 0, nothing to
// warn of; the totals pass over it as they do over no amount.
std::optional<Amount> sommaColonnaPL(QStringView campo)
{
    if (campo.trimmed().isEmpty())
        return Amount();
    return regional::readTypedAmount(campo);
}

} // namespace

ActPLDorvaMano::ActPLDorvaMano()
{
    caption = QStringLiteral("Packing-List pezze manuali");
    page.leftMargin = 52;
    page.printWidth = 11520;
    page.topMargin = 400;
    page.bottomMargin = 400;

    Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 8655);
    ph.add<Picture>(QStringLiteral("Image1"), {283, 425, 5386, 1134});
    struct CellaMano {
        const char *nome;
        const char *colonna, *testo;
        Tw l, t, w, h;
        double corpo;
        bool grassetto;
    };
    const CellaMano celle[] = {
        {"lblintesta", "KQ01_INTESTA", nullptr, 283, 709, 5386, 425, 14.5, true},
        {"lbltesta", nullptr, "REPORT FINALE DELL'ISPEZIONE", 5669, 567, 5811, 283, 12, false},
        {"lbldispo", nullptr, "DISPOSITION N°:", 5669, 992, 2126, 284, 11, true},
        {"KQ01_COD_NUMERO_KQ02", "KQ01_COD_NUMERO_KQ02", nullptr, 7937, 992, 3402, 284, 11, true},
        {"lbltesta1", nullptr, "CLIENTE (Client)", 283, 1559, 1560, 425, 8.5, true},
        {"lbltesta2", nullptr, "Codice (code)", 2693, 1559, 1559, 425, 8.5, true},
        {"Field166", "KQ01_cliente", nullptr, 4110, 1559, 992, 425, 10, false},
        {"lbltesta3", nullptr, "Nome (name):", 283, 1984, 1560, 284, 8.5, true},
        {"Field236", "KQ01_coddes", nullptr, 1843, 1984, 3259, 284, 10, false},
        {"lbldata", nullptr, "Data:", 8929, 1984, 1134, 284, 11, false},
        {"Field306", "KQ04_DATA", nullptr, 9638, 1984, 1417, 284, 11, false},
        {"lbltesta33", nullptr, "Dispo cilente:", 283, 2268, 1843, 425, 8.5, true},
        {"Field258", "KQ01_DISPOCLI", nullptr, 2126, 2268, 2835, 283, 10, false},
    };
    for (const CellaMano &c : celle) {
        Field &f = ph.addField(QString::fromLatin1(c.nome), {c.l, c.t, c.w, c.h});
        // No routine gives this layout a work order: the bound fields
        // print empty, never their designers' placeholders.
        if (c.colonna)
            f.dataField = QString::fromLatin1(c.colonna);
        else
            f.setText(QString::fromUtf8(c.testo));
        f.font = draw::FontSpec{QStringLiteral("Arial"), c.corpo};
        f.font.bold = c.grassetto;
    }
    ph.add<Shape>(QStringLiteral("Shape10"), {283, 1559, 4678, 1134});
    ph.add<Shape>(QStringLiteral("Shape11"), {283, 1559, 2268, 425});
    // Across the page inside the frame.
    RichText &pl = ph.add<RichText>(QStringLiteral("pl"), {283, 2835, 11055, 283});
    pl.font = draw::FontSpec{QStringLiteral("Times New Roman"), 10};

    // On every page: the frame, the credit line, the logo.
    ph.onBeforePrint = [this] {
        disegnaCornice(*this, servizi().piedeStampa, 330, 5000);
        get<Picture>(QStringLiteral("Image1")).load(fileLogoDittaPL(servizi().cartellaProgramma));
    };
    addSection(SectionKind::Detail, QStringLiteral("Detail"), 0);
    addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 420);
}

QString rigaPezzaManualePL(const QString &bagno, const QString &etichetta, const QString &pezzaCliente,
                           const QString &metri, const QString &kg)
{
    QString r;
    r.reserve(90);
    AccodaCampoFisso(r, bagno, 10);
    AccodaCampoFisso(r, etichetta, 20);
    AccodaCampoFisso(r, pezzaCliente, 15);
    AccodaCampoFisso(r, metri, 15);
    AccodaCampoFisso(r, kg, 15);
    AccodaCampoFisso(r, bagno, 15);
    return r;
}

namespace {
QString titoloManoPL()
{
    return QStringLiteral("     ") + QStringLiteral("                                P A C K I N G     L I S T ");
}

QString testataColonneManoPL()
{
    return QStringLiteral("     Pezza               Pz.Cli         Mt             Kg             Bagno");
}
} // namespace

ProfiloTestoManoPL ProfiloTestoManoPL::layout()
{
    ProfiloTestoManoPL p;
    p.intestazione = QString(kManoCR) + kManoCR + separatoreManoPL() + kManoCR + kManoCR + titoloManoPL() + kManoCR +
                     kManoCR + testataColonneManoPL() + kManoCR;
    return p;
}

ProfiloTestoManoPL ProfiloTestoManoPL::documento(const QString &ditta, const QString &cliente, const QString &dispo)
{
    ProfiloTestoManoPL p;
    const QString nome = ditta.trimmed();
    // A name longer than the line starts at its first column.
    p.intestazione = QString(std::max<qsizetype>(0, 95 - nome.size()), u' ') + nome + kManoCR;
    p.intestazione += QStringLiteral("Cliente: ") + cliente + kManoCR;
    p.intestazione += QStringLiteral("Dispo:   ") + dispo + kManoCR + kManoCR + kManoCR;
    p.intestazione += titoloManoPL() + kManoCR + kManoCR + kManoCR + kManoCR;
    p.intestazione += testataColonneManoPL() + kManoCR;
    p.bagnoIniziale = QStringLiteral("INIZIO");
    return p;
}

QString testoPackingListManualePL(const QStringList &righe, const ProfiloTestoManoPL &profilo)
{
    const QString sep = separatoreManoPL();
    QString t;
    // The heading, a row of 85 and its line end per row, and a few totals:
    // room for all of it at once.
    t.reserve(profilo.intestazione.size() + righe.size() * 86 + 1024);
    t += profilo.intestazione;
    const auto chiudiBagno = [&](const QString &bagno, const std::optional<Amount> &metri,
                                 const std::optional<Amount> &kg) {
        t += sep;
        t += kManoCR;
        t += sommeManoPL(QStringLiteral("     Tot Bagno ") + CampoFisso(bagno, 10), metri, kg);
        t += kManoCR;
        t += kManoCR;
    };
    const bool conIniziale = !profilo.bagnoIniziale.isEmpty();
    QString bagno = profilo.bagnoIniziale;
    // A bath is open once a row came into it: a first bath typed with the
    // name of the one before the first row is a bath with its own total.
    bool iniziato = false;
    // A sum over no piece is 0 (a bath or a list without rows); over pieces
    // none of which holds the figure (cells left empty, or no number) none:
    // 0 would read as measured or weighed at nothing.
    struct Somma {
        Amount totale;
        bool righe = false, valori = false;
        void aggiungi(QStringView campo)
        {
            righe = true;
            if (campo.trimmed().isEmpty())
                return;
            if (const auto v = sommaColonnaPL(campo)) {
                totale += *v;
                valori = true;
            }
        }
        std::optional<Amount> valore() const { return !righe || valori ? std::optional<Amount>(totale) : std::nullopt; }
    };
    Somma mtBagno, kgBagno, mtLista, kgLista;
    for (const QString &r : righe) {
        const QStringView riga(r);
        const QStringView bagnoRiga = riga.right(15).trimmed();
        if ((!conIniziale && !iniziato) || bagnoRiga != bagno) {
            if (iniziato) {
                chiudiBagno(bagno, mtBagno.valore(), kgBagno.valore());
                t += kManoCR;
            }
            mtBagno = kgBagno = Somma();
            bagno = bagnoRiga.toString();
        }
        iniziato = true;
        t += QLatin1StringView("     ");
        t += riga.mid(10);
        t += kManoCR;
        for (Somma *m : {&mtBagno, &mtLista})
            m->aggiungi(riga.mid(45, 15));
        for (Somma *k : {&kgBagno, &kgLista})
            k->aggiungi(riga.mid(60, 15));
    }
    if (conIniziale || iniziato)
        chiudiBagno(bagno, mtBagno.valore(), kgBagno.valore());
    t += sep;
    t += kManoCR;
    t += sommeManoPL(QStringLiteral("     TOT PL"), mtLista.valore(), kgLista.valore());
    t += kManoCR;
    return t;
}

QString valoriNonSommatiPL(const QStringList &righe)
{
    QStringList detti;
    for (const QString &r : righe) {
        const QStringView riga(r);
        const QString pezza = riga.mid(10, 20).trimmed().toString();
        const struct {
            const char *nome;
            QStringView campo;
        } colonne[] = {{"metri", riga.mid(45, 15)}, {"peso", riga.mid(60, 15)}};
        for (const auto &c : colonne)
            if (!sommaColonnaPL(c.campo))
                detti << QStringLiteral("%1 \"%2\" della pezza %3")
                             .arg(QLatin1StringView(c.nome), c.campo.trimmed().toString(), pezza);
    }
    if (detti.isEmpty())
        return {};
    return QStringLiteral("Non contati nei totali, perché non sono numeri: ") + detti.join(QStringLiteral("; "));
}

std::unique_ptr<ActPLDorvaMano> ComponiPackingList(const QStringList &righe)
{
    auto layout = std::make_unique<ActPLDorvaMano>();
    layout->get<RichText>(QStringLiteral("pl")).insertPlain(testoPackingListManualePL(righe));
    return layout;
}

} // namespace tz::reports::packinglist
