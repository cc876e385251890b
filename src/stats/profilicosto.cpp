#include "stats/costopersonale.h"

#include "core/globals.h"
#include "core/settings.h"

#include <QDir>

// The entry points of the personnel cost as profiles of the one run: what
// each routine of frmStatPers computes differently, and where its totals go.
namespace tz::stats {

using namespace Qt::StringLiterals;

QString fileDeiCosti(const QString &nome)
{
    return globals().CartellaBI + u"\\"_s + nome;
}

QString nomeFileDeiCosti(const QString &nome)
{
    return QDir::toNativeSeparators(resolveIniPath(fileDeiCosti(nome)));
}

ProfiloCosto ProfiloCosto::Periodo()
{
    ProfiloCosto p;
    p.nome = u"Periodo"_s;
    p.puntoIngresso = u"CalcolaCostoPerso"_s;
    return p;
}

// The month and older routines know no declared overtime and no "666" rule.
// An item they cannot price stops them, as it stops the older monthly
// routine: a month's total cost short of that item would reach the matrix
// by month as the whole cost, and its value added as earned.
ProfiloCosto ProfiloCosto::Mese()
{
    ProfiloCosto p;
    p.nome = u"Mese"_s;
    p.puntoIngresso = u"CalcolaCostoPersoStorico"_s;
    p.straordinarioDichiarato = false;
    p.escludi666 = false;
    p.destinazione = Destinazione::MatriceMensile;
    p.ultimaVoce = 999;
    p.contaPagine = ContaPagine::PerPagina;
    p.valoreUnitarioObbligatorio = true;
    return p;
}

ProfiloCosto ProfiloCosto::MeseAP()
{
    ProfiloCosto p = Mese();
    p.nome = u"MeseAP"_s;
    p.puntoIngresso = u"CalcolaCostoPersoStoricoAP"_s;
    p.fileCosti = u"qzbiAP.ini"_s;
    return p;
}

namespace {

// The older and interactive routines: no declared overtime, no "666" rule,
// the cost file valued up to its last section.
ProfiloCosto cpProfiloVecchio(const QString &nome, const QString &ingresso, int ultimoReparto,
                              ProfiloCosto::Destinazione destinazione)
{
    ProfiloCosto p;
    p.nome = nome;
    p.puntoIngresso = ingresso;
    p.straordinarioDichiarato = false;
    p.escludi666 = false;
    p.ultimoReparto = ultimoReparto;
    p.ultimaVoce = 999;
    p.destinazione = destinazione;
    return p;
}

} // namespace

// The month routine computes as this one does but for its departments, so
// its table is paged and counted the same: by whole pages.
ProfiloCosto ProfiloCosto::MeseVecchio()
{
    ProfiloCosto p = cpProfiloVecchio(u"MeseVecchio"_s, u"CalcolaCostoPersoStorico2"_s, 9, Destinazione::MatriceMensile);
    p.valoreUnitarioObbligatorio = true;
    p.contaPagine = ContaPagine::PerPagina;
    return p;
}

ProfiloCosto ProfiloCosto::PeriodoVecchio()
{
    ProfiloCosto p = cpProfiloVecchio(u"PeriodoVecchio"_s, u"CalcolaCostoPerso2"_s, 9, Destinazione::MatricePeriodo);
    p.valoreUnitarioObbligatorio = true;
    return p;
}

// The form's own run: every department, nothing handed over, and the code
// "TARNO" earns no paid minutes from its inspection times. An item it cannot
// price stops it, as it stops the older routines: a grand total short of
// that item would be read as the whole cost.
ProfiloCosto ProfiloCosto::Interattivo()
{
    ProfiloCosto p = cpProfiloVecchio(u"Interattivo"_s, u"cmdCalcola2"_s, 99, Destinazione::Nessuna);
    p.senzaMinutiPezze = u"TARNO"_s;
    p.valoreUnitarioObbligatorio = true;
    return p;
}

std::optional<ProfiloCosto> ProfiloCosto::perIngresso(const QString &nome)
{
    for (auto f : {&Periodo, &Mese, &MeseAP, &MeseVecchio, &PeriodoVecchio, &Interattivo}) {
        ProfiloCosto p = f();
        if (p.puntoIngresso == nome)
            return p;
    }
    return std::nullopt;
}

} // namespace tz::stats
