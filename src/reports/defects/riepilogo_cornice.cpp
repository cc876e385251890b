#include "riepilogo_cornice.h"

#include "core/settings.h"
#include "reports/lists/cornice.h"

#include <QDir>

#include <exception>
#include <stdexcept>

namespace tz::reports {

using namespace Qt::StringLiterals;

namespace {

// The side text starts 5000 twips below the paper's top edge, clear of the
// headers' logos.
constexpr rpt::Tw riepilogoCimaTesto = 5000;

} // namespace

ModuloStampa moduloStampaAlCaricamento()
{
    ModuloStampa m;
    m.codice = CodiceStampa::alCaricamento();
    return m;
}

QString testoCorniceRiepilogo(VarianteCornice variante, const QString &piedeStampa, const ModuloStampa &modulo)
{
    if (variante == VarianteCornice::Semplice)
        return piedeStampa;
    return testoCodiceStampa(piedeStampa, modulo.codice.stampaCodice, modulo.codice.voceSelezionata);
}

QString testoDalAl(const QString &dal, const QString &al)
{
    return u"dal "_s + dal + u" al "_s + al;
}

QString testoStampatoIl(const QDateTime &quando)
{
    return u"Stampato il "_s + quando.toString(u"dd/MM/yyyy"_s) + u" alle ore "_s + quando.toString(u"HH:mm:ss"_s);
}

bool numeroPezzaGenerale()
{
    // A file that stands but cannot be read holds a choice nobody can see:
    // the pieces are not numbered as if the workplace had made none.
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        throw std::runtime_error("impossibile leggere " + QDir::toNativeSeparators(pathZeriradIni()).toStdString());
    return zerirad.value(u"Zerirad"_s, u"IdPezza"_s) == u"generale"_s;
}

QString colonnaNumeroPezza(bool generale)
{
    return generale ? u"KQ02_NUM_PEZZA"_s : u"KQ02_COD_PROG"_s;
}

ModuloStampa Riepilogo::modulo() const
{
    return moduloStampa ? *moduloStampa : moduloStampaAlCaricamento();
}

void Riepilogo::impostaCornice(rpt::Section &pageHeader, VarianteCornice variante)
{
    auto proprio = std::move(pageHeader.onFormat);
    pageHeader.onFormat = [this, variante, proprio = std::move(proprio)] {
        if (variante == VarianteCornice::Protetta) {
            // Each step on its own: a print form that cannot be read still
            // leaves the frame and the credit line.
            QString testo = testoPiedeStampa();
            try {
                const ModuloStampa m = modulo();
                m.codice.letturaNonRiuscita();
                testo = testoCorniceRiepilogo(variante, testo, m);
            } catch (const std::exception &) {
            }
            try {
                disegnaCornice(*this, testo, 500, riepilogoCimaTesto);
            } catch (const std::exception &) {
            }
        } else {
            const ModuloStampa m = variante == VarianteCornice::Semplice ? ModuloStampa{} : modulo();
            // The print form as loaded from a zerirad.ini that could not be
            // read says nothing of "Stampa codice".
            m.codice.letturaNonRiuscita();
            disegnaCornice(*this, testoCorniceRiepilogo(variante, testoPiedeStampa(), m), 500, riepilogoCimaTesto);
            if (variante == VarianteCornice::ConDate)
                get<rpt::Label>(u"Label5"_s).setText(testoDalAl(m.dal, m.al));
            else if (variante == VarianteCornice::ConOra)
                get<rpt::Label>(u"lblStampatoil"_s).setText(testoStampatoIl(now()));
        }
        if (proprio)
            proprio();
    };
}

void Riepilogo::aggiungiAttivazione(std::function<void()> passo)
{
    auto prima = std::move(onActivate);
    onActivate = [prima = std::move(prima), passo = std::move(passo)] {
        if (prima)
            prima();
        passo();
    };
}

void Riepilogo::impostaNumeroPezza(const QString &campo)
{
    aggiungiAttivazione([this, campo] { get<rpt::Field>(campo).dataField = colonnaNumeroPezza(numeroPezzaGenerale()); });
}

void Riepilogo::impostaNumeroPezzaDoppio(const QString &campoGenerale, const QString &campoProgressivo)
{
    aggiungiAttivazione([this, campoGenerale, campoProgressivo] {
        const bool generale = numeroPezzaGenerale();
        get<rpt::Field>(campoGenerale).visible = generale;
        get<rpt::Field>(campoProgressivo).visible = !generale;
    });
}

} // namespace tz::reports
