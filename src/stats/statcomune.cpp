#include "statcomune.h"

#include <QRegularExpression>
#include <stdexcept>

#include "core/convert.h"
#include "core/settings.h"
#include "platform/quoziente.h"
#include "platform/report/format.h"
#include "printing/selezionestampa.h"
#include "reports/lists/cornice.h"

namespace tz::stats {

using namespace Qt::StringLiterals;

ParametriStatistica parametriStatistica(const stampe::SelezioneStampa &sel)
{
    ParametriStatistica p;
    // Option 1 is "tempo globale dispo"; none chosen reads as the other one.
    p.tempoGlobale = sel.opzione(u"optempo"_s) == 1;
    p.stampaCodice = sel.casella(u"chkNome"_s) == 1;
    p.voceSelezionata = sel.voceSelezionata;
    p.dal = sel.campo(11);
    p.al = sel.campo(12);
    p.costoOrario = sel.campo(74);
    p.codice = sel.codice();
    p.capacitaOraria = sel.campo(6);
    p.turno = sel.campo(7);
    p.specole = sel.campo(8);
    p.giorni = sel.campo(9);
    return p;
}

void LayoutStatistica::decoraPagina()
{
    reports::disegnaCornice(*this, reports::testoCodiceStampa(reports::testoPiedeStampa(), parametri.stampaCodice && m_conCodiceStampa,
                                                              parametri.voceSelezionata));
}

Amount numeroStampato(const QString &testo)
{
    return NullInValuta(DbValue(testo));
}

Amount secondiInMinuti(int64_t secondi, int decimali)
{
    // A quotient of whole seconds by 60 is exact at four decimals but for
    // thirds, which never sit on a half: one rounding only.
    return Amount(static_cast<long long>(secondi)).dividedBy(Amount(60)).value_or(Amount()).round(decimali);
}

bool prezziMostrati()
{
    // Unread, the shared settings may well show the values: the run stops
    // rather than print without them, the composition where the customer
    // stands.
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("Impossibile leggere TarnoZT.ini ([Varie] Prezzi): statistica non stampata.");
    return tarno.value(u"Varie"_s, u"Prezzi"_s) == u"S"_s;
}

QString metriAlMinuto(Amount metri, Amount minuti)
{
    if (minuti.isZero())
        return u"0"_s;
    // Rounded once, as the format rounds (halves away from zero), and then
    // formatted: a quotient already cut to four decimals would round twice.
    return rpt::formatValue(DbValue(quozienteArrotondato(metri, minuti, 1, Rounding::HalfAwayFromZero).value_or(Amount())),
                            u"##,##0.0"_s);
}

} // namespace tz::stats

namespace tz::stats {

QString numeroSemplice(Amount valore)
{
    return rpt::plainText(DbValue(valore));
}

} // namespace tz::stats

namespace tz::stats {

rpt::Label &titoloStatistica(rpt::Section &ph, const QString &testo, bool banda)
{
    rpt::Label &t = ph.addLabel(u"lblTitolo"_s, {0, 100, kLarghezzaStatistica, 350}, testo);
    t.font = rpt::FontSpec{u"Arial"_s, 12};
    t.align = rpt::Align::Center;
    ph.addLine(u"Line1"_s, 0, 496, kLarghezzaStatistica, 496);
    if (banda) {
        rpt::Shape &b = ph.add<rpt::Shape>(u"Shape1"_s, {0, 709, kLarghezzaStatistica, 283});
        b.backColor = QColor(0xE0, 0xE0, 0xE0);
        b.foreColor = QColor(0x80, 0x80, 0x80);
    }
    return t;
}

rpt::Label &intestazioneStatistica(rpt::Section &ph, const QString &nome, rpt::Tw x, rpt::Tw w, const QString &testo)
{
    rpt::Label &l = ph.addLabel(nome, {x, 760, w, 220}, testo);
    l.font = rpt::FontSpec{u"Arial"_s, 8, true};
    l.wordWrap = false;
    return l;
}

void marginiStatistica(rpt::Report &r)
{
    r.page.leftMargin = 500;
    r.page.rightMargin = 500;
    r.page.topMargin = 600;
    r.page.bottomMargin = 600;
    r.page.printWidth = kLarghezzaStatistica;
}

} // namespace tz::stats

namespace tz::stats {

Amount numeroIniziale(const QString &testo)
{
    static const QRegularExpression numero(u"^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"_s);
    const QRegularExpressionMatch m = numero.match(testo);
    if (!m.hasMatch())
        return Amount();
    QString t = m.captured(1);
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    if (t.endsWith(u'.'))
        t.chop(1);
    if (t.startsWith(u'.') || t.startsWith(u"-."))
        t.insert(t.indexOf(u'.'), u'0');
    return Amount::fromDecimalString(t).value_or(Amount());
}

} // namespace tz::stats
