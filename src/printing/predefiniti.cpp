#include "predefiniti.h"

namespace tz::stampe {

using namespace Qt::StringLiterals;

QString testoData(const QDate &giorno)
{
    return giorno.toString(u"dd/MM/yyyy"_s);
}

SelezioneStampa predefinitiStampeDispo(const ImpostazioniStampe &imp, const QDate &oggi, Profilo profilo)
{
    const bool ridotto = profilo == Profilo::Ridotto;
    SelezioneStampa s;
    // Every field exists, empty unless the form's design or the load gives
    // it a text.
    for (int i = 0; i <= 107; ++i)
        s.setCampo(i, QString());

    const QString giorno = testoData(oggi);
    const QString anno = oggi.toString(u"yyyy"_s);

    // The design texts.
    const struct {
        int campo;
        const char16_t *testo;
    } disegno[] = {
        {0, u"0"}, {1, u"9999999"}, {2, u"00000000"}, {3, u"ZZZZZZZZ"}, {4, u"01/01/2000"},
        {21, u"0"}, {22, u"9999999999"}, {66, u"00000000"},
        {93, u"000000000000"}, {92, u"999999999999"},
        {6, u"340"}, {7, u"8"}, {8, u"8"}, {9, u"10"},
        {49, u"standard"}, {50, u"OK"},
        {74, u"0,0000"},
        {68, u"01/01/2000"},
        {23, u"0"}, {24, u"999999"},
        {33, u"0,001"}, {34, u"0"}, {35, u"30"},
        {36, u"0"}, {42, u"13,00"}, {43, u"0,90"},
        {41, u"0"},
        {46, u"01/01/2000"},
        {86, u"0"}, {85, u"999999"},
        {94, u"0"}, {106, u"0"},
    };
    for (const auto &d : disegno)
        s.setCampo(d.campo, QString::fromUtf16(d.testo));

    // Start-up, in its order: the invoice document type, the dates, the
    // years, the register's heading lines.
    s.setTesto(u"txtParamFATT0"_s, imp.tarno(u"Varie"_s, u"DocFatturaSuGestionale"_s));
    for (int i : {5, 47, 11, 12, 52, 53, 67, 13, 32})
        s.setCampo(i, giorno);
    s.setCampo(14, u"01/01/"_s + anno);
    s.setCampo(31, u"01/"_s + oggi.toString(u"MM/yyyy"_s));
    for (int i : {88, 82, 83, 87, 64, 69, 101, 37, 40, 97})
        s.setCampo(i, anno);
    s.setCampo(65, u"1"_s);
    for (int i = 0; i < 5; ++i)
        s.setCampo(59 + i, imp.zerirad(u"StampaMOMA"_s, u"Riga%1"_s.arg(i + 1)));

    // Settings that change controls other than the list. Nothing is
    // unticked when a setting does not hold.
    // The reduced form has no customer piece frame.
    s.frameQvd = !ridotto && imp.zerirad(u"Zerirad"_s, u"Qvd"_s) == u"O";
    if (imp.tarno(u"Varie"_s, u"MargCon"_s) == u"S")
        s.setCampo(74, imp.tarno(u"Varie"_s, u"CostoOra"_s));

    // Check boxes: the design's ticks, then the settings' ones.
    for (const QString &c : {u"chkinvseleart"_s, u"chklikeart"_s, u"chkNome"_s, u"chkNonStamp"_s, u"chkgiace"_s,
                             u"chkRiepilogoBagni"_s, u"RiepilogoAltezze"_s, u"chkRTF"_s, u"chkXLS"_s,
                             u"chkPrimetta"_s, u"chkIngl"_s, u"chkConNorma"_s, u"chkGiac"_s, u"chkNoCli"_s,
                             u"chkBagni"_s, u"chkPT"_s, u"chkRapporto"_s, u"chkAstScelta"_s, u"chkd100"_s,
                             u"chkNoComme"_s, u"flgScarto"_s, u"chkDetDDTDT"_s, u"chkNoFor"_s})
        s.setCasella(c, 0);
    for (const QString &c : {u"chkStScelta"_s, u"chkStDifBon"_s, u"chkDifett"_s, u"chkStBagno"_s, u"chkStNote"_s,
                             u"chkStNoteDispo"_s, u"chkGiacLdett"_s, u"chkPrz"_s})
        s.setCasella(c, 1);
    if (imp.zerirad(u"Varie"_s, u"CodStampe"_s) == u"S")
        s.setCasella(u"chkNome"_s, 1);
    if (imp.zerirad(u"Zerirad"_s, u"PLnonChiuse"_s) == u"S")
        s.setCasella(u"chkNonStamp"_s, 1);
    if (imp.zerirad(u"Varie"_s, u"DifeAlt"_s) == u"S")
        s.setCasella(u"chkRapporto"_s, 1);

    // Option groups as designed; no additional grouping is chosen.
    s.setOpzione(u"optStatoDispo"_s, 4);
    s.setOpzione(u"optDisegno"_s, 0);
    s.setOpzione(u"optLingua"_s, 0);
    s.setOpzione(u"optempo"_s, 1);
    s.setOpzione(u"OpSvn"_s, 0);
    s.setOpzione(u"opdtddt"_s, 0);
    s.setOpzione(u"OpCon"_s, 2);
    s.setOpzione(u"optDettFattTR"_s, 0);
    s.setOpzione(u"optDettFattForm"_s, 0);

    s.setTesto(u"txtLingua"_s, u"1"_s);
    s.setTesto(u"txtNomeFileXls7"_s, QString());
    s.setTesto(u"txtdaR"_s, u"1"_s);
    s.setTesto(u"txtdaC"_s, u"1"_s);
    s.setTesto(u"Txtfascia1"_s, u"10"_s);
    s.setTesto(u"txtfascia2"_s, u"20"_s);
    s.setTesto(u"txtnoteco"_s, QString());
    s.setTesto(u"txtcampoddt"_s, QString());
    s.scheda = 0;
    if (ridotto) {
        // Its design gives the packing-list field of the empty page a start;
        // it carries the fields up to 87 only.
        s.setCampo(16, u"0"_s);
        for (int i = 88; i <= 107; ++i)
            s.campi.remove(i);
    }
    return s;
}

Aspetto aspettoIniziale(const ImpostazioniStampe &imp)
{
    Aspetto a;
    a.visibile.insert(u"frmQVD"_s, imp.zerirad(u"Zerirad"_s, u"Qvd"_s) == u"O");
    const bool telaio = imp.zerirad(u"Zerirad"_s, u"telaio"_s) == u"s";
    a.visibile.insert(u"optRaggAgg_9"_s, telaio);
    a.visibile.insert(u"optRaggAgg_10"_s, telaio);
    a.visibile.insert(u"CostoOra"_s, imp.tarno(u"Varie"_s, u"MargCon"_s) == u"S");
    a.visibile.insert(u"frmCarto"_s, imp.zerirad(u"Varie"_s, u"CartKVZ"_s) == u"s");
    // Shown by the choice of their prints only.
    a.visibile.insert(u"frmSblocco"_s, false);
    a.visibile.insert(u"frmGIAAAR"_s, false);
    a.visibile.insert(u"chkd100"_s, false);
    a.visibile.insert(u"chkNoComme"_s, false);
    a.visibile.insert(u"chkPT"_s, false);
    a.visibile.insert(u"frmCon"_s, true);
    a.visibile.insert(u"lbldescli_0"_s, true);
    a.visibile.insert(u"lbldescli_1"_s, true);
    a.didascalie.insert(u"frmConse"_s, u"Consegna"_s);
    a.didascalie.insert(u"lblCampo_15"_s, u"Da Data prod."_s);
    a.didascalie.insert(u"lblCampo_16"_s, u"A Data prod."_s);
    a.didascalie.insert(u"lbldescli_0"_s, u"dal primo cliente"_s);
    a.didascalie.insert(u"lbldescli_1"_s, u"all'ultimo cliente"_s);
    return a;
}

} // namespace tz::stampe
