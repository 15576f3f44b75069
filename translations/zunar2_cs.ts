<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="pl_PL">
<context>
    <name>TDane</name>
    <message>
        <source>Aktualizacja programu proszę czekać.</source>
        <translation>Aktualizace programu, čekejte prosím.</translation>
    </message>
    <message>
        <source>Pobieranie aktualnej wersji programu, proszę czekać.</source>
        <translation>Stahování aktuální verze programu, čekejte prosím.</translation>
    </message>
    <message>
        <source>Błąd pobierania pliku.</source>
        <translation>Chyba při stahování souboru.</translation>
    </message>
    <message>
        <source>Restart programu.</source>
        <translation>Restart programu.</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm22</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Język</source>
        <translation>Jazyk</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm23</name>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source> Stany w magazynach </source>
        <translation> Stavy ve skladech </translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm24</name>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source> O katalogu </source>
        <translation> O katalogu </translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm26</name>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Realizovat</translation>
    </message>
    <message>
        <source> Informacji o dostępności pozycji zamówienia </source>
        <translation> Dostupnost položek objednávky </translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm5</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source> Komunikat </source>
        <translation> Zpráva </translation>
    </message>
    <message>
        <source> Informacja </source>
        <translation> Informace </translation>
    </message>
    <message>
        <source> Pytanie </source>
        <translation> Dotaz </translation>
    </message>
</context>
<context>
    <name>zunar::app::TMainForm</name>
    <message>
        <source>Katalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source> Strona główna </source>
        <translation> Úvodní stránka </translation>
    </message>
</context>
<context>
    <name>zunar::app::TOPIS_KOM_FORM</name>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source> Komentarz i opis rezerwacji </source>
        <translation> Komentář a popis rezervace </translation>
    </message>
    <message>
        <source>Komentarz :</source>
        <translation>Komentář :</translation>
    </message>
    <message>
        <source>Opis :</source>
        <translation>Popis :</translation>
    </message>
</context>
<context>
    <name>zunar::app::Tpstringi</name>
    <message>
        <source>Zunar aktualizacja danych</source>
        <translation>Zunar aktualizace dat</translation>
    </message>
    <message>
        <source>Aktualizacja bazy proszę czekać.</source>
        <translation>Aktualizace databáze, čekejte prosím.</translation>
    </message>
</context>
<context>
    <name>zunar::update::TForm13</name>
    <message>
        <source>Zunar aktualizacja</source>
        <translation>Zunar aktualizace</translation>
    </message>
</context>
<context>
    <name>zunar::views::WebEngineHtmlView</name>
    <message>
        <source>Kopiuj</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Zaznacz wszystko</source>
        <translation>Vybrat vše</translation>
    </message>
</context>
</TS>
