/*
 * Builds result blocks, control by control or from a table of RigaB lines, and fills their values
 * from the boxes of the result form. BloccoRisultati puts the Italian text into a control at once
 * and keeps the English one in a list, which applicaInglese later writes over it. costruisciRighe
 * and copiaRighe are meant to get the same table: the first creates the value fields, the second
 * finds them by name, so building comes before copying.
 */
#include "blocchi_b.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "lab/schede/actschedaprovatest11.h"
#include "lab/schede/actschedaprovatest12.h"
#include "lab/schede/actschedaprovatest13.h"
#include "lab/schede/actschedaprovatest16.h"
#include "lab/schede/actschedaprovatest17.h"
#include "lab/schede/actschedaprovatest18.h"
#include "lab/schede/actschedaprovatest3.h"
#include "lab/schede/actschedaprovatest6.h"
#include "lab/schede/actschedaprovatest9.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// The block's texts in the type of the frame's identification lines.
const FontSpec kBloccoTesto{u"Arial"_s, 9};

} // namespace

Label &BloccoRisultati::etichetta(const QString &nome, const TwRect &r, const QString &italiano,
                                  const QString &inglese)
{
    Label &l = m_det.addLabel(nome, r, italiano);
    l.font = kBloccoTesto;
    // The parameter hides the method of the same name, hence the explicit this.
    if (!inglese.isEmpty())
        this->inglese(nome, inglese);
    return l;
}

Field &BloccoRisultati::campo(const QString &nome, const TwRect &r, const QString &testo, const QString &inglese)
{
    Field &f = m_det.addField(nome, r);
    f.font = kBloccoTesto;
    f.setText(testo);
    if (!inglese.isEmpty())
        this->inglese(nome, inglese);
    return f;
}

Label &BloccoRisultati::unita(const QString &nome, const TwRect &r, const QString &testo)
{
    Label &l = m_det.addLabel(nome, r, testo);
    l.font = kBloccoTesto;
    l.wordWrap = false;
    return l;
}

CheckBox &BloccoRisultati::spunta(const QString &nome, const TwRect &r)
{
    CheckBox &c = m_det.add<CheckBox>(nome, r);
    c.font = kBloccoTesto;
    return c;
}

// The list keeps one entry per control name, compared without regard to case, so a text chosen at
// filling takes the place of the one given at building.
void BloccoRisultati::inglese(const QString &nome, const QString &testo)
{
    for (auto &voce : m_inglese) {
        if (voce.first.compare(nome, Qt::CaseInsensitive) == 0) {
            voce.second = testo;
            return;
        }
    }
    m_inglese.append({nome, testo});
}

// Overwrites the Italian texts, so it belongs after the opener's fill: a text added to the list
// later reaches its control at the next call.
void BloccoRisultati::applicaInglese() const
{
    Report &r = m_det.report();
    for (const auto &voce : m_inglese)
        r.setText(voce.first, voce.second);
}

Tw costruisciRighe(BloccoRisultati &blocco, Tw top, Tw passo, const ColonneRiga &c, std::span<const RigaB> righe)
{
    // Text lines run from the caption's left edge to 11055: with the default edge of 142 they are
    // 10913 wide.
    const Tw larghezzaBlocco = 11055 - c.sinistra;
    Tw y = top;
    Tw fondo = top;
    for (const RigaB &riga : righe) {
        const Tw h = riga.altezza > 0 ? riga.altezza : c.altezza;
        const QString it = QString::fromUtf16(riga.italiano);
        const QString en = riga.inglese ? QString::fromUtf16(riga.inglese) : QString();
        const Tw larghezza = riga.tipo == TipoRigaB::Testo ? larghezzaBlocco : c.larghezza;
        const TwRect rc{c.sinistra, y, larghezza, h};
        if (riga.didascaliaCampo)
            blocco.campo(QString::fromUtf16(riga.nome), rc, it, en).font.bold = riga.grassetto;
        else
            blocco.etichetta(QString::fromUtf16(riga.nome), rc, it, en).font.bold = riga.grassetto;
        // The prefix keeps the unit's name apart from that of the field it stands beside; a line
        // without a value field lends its caption's name. The line alone decides whether a unit is
        // placed, so a table with units needs columns that set c.unita.
        if (riga.unita)
            blocco.unita(u"unita_"_s + QString::fromUtf16(riga.campo ? riga.campo : riga.nome),
                         {c.unita, y, c.larghezzaUnita, h}, QString::fromUtf16(riga.unita));
        if (riga.campo)
            blocco.campo(QString::fromUtf16(riga.campo), {c.valore, y, c.larghezzaValore, h});
        fondo = y + h;
        // The step already covers a line of normal height, so just the height beyond c.altezza is
        // added. The gap between two lines stays passo - c.altezza.
        y += passo + (h - c.altezza);
    }
    return fondo;
}

void copiaRighe(Report &scheda, const ValoriModulo &valori, std::span<const RigaB> righe)
{
    for (const RigaB &riga : righe) {
        // Box 0 is a real box, so the test is for a negative number. Skipped lines keep whatever
        // the sheet writes into them itself.
        if (!riga.campo || riga.casella < 0)
            continue;
        QString testo = valori.campo(riga.casella);
        if (riga.suffisso)
            testo += QString::fromUtf16(riga.suffisso);
        scheda.setText(QString::fromUtf16(riga.campo), testo);
    }
}

bool vuotoB(const QString &testo)
{
    return trimBlanks(testo).isEmpty();
}

// Each call of a factory makes a new sheet, so nothing filled in for one print carries over to the
// next.
void registraSchedeProvaB()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actSchedaProvaTEST3"_s, [] { return std::make_unique<ActSchedaProvaTEST3>(); });
    r.registerLayout(u"actSchedaProvaTEST6"_s, [] { return std::make_unique<ActSchedaProvaTEST6>(); });
    r.registerLayout(u"actSchedaProvaTEST9"_s, [] { return std::make_unique<ActSchedaProvaTEST9>(); });
    r.registerLayout(u"actSchedaProvaTEST11"_s, [] { return std::make_unique<ActSchedaProvaTEST11>(); });
    r.registerLayout(u"actSchedaProvaTEST12"_s, [] { return std::make_unique<ActSchedaProvaTEST12>(); });
    r.registerLayout(u"actSchedaProvaTEST13"_s, [] { return std::make_unique<ActSchedaProvaTEST13>(); });
    r.registerLayout(u"actSchedaProvaTEST16"_s, [] { return std::make_unique<ActSchedaProvaTEST16>(); });
    r.registerLayout(u"actSchedaProvaTEST17"_s, [] { return std::make_unique<ActSchedaProvaTEST17>(); });
    r.registerLayout(u"actSchedaProvaTEST18"_s, [] { return std::make_unique<ActSchedaProvaTEST18>(); });
}

} // namespace tz::lab
