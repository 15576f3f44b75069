<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pl_PL">
<context>
    <name>TDane</name>
    <message>
        <source>Aktualizacja programu proszę czekać.</source>
        <translation>Updating the program, please wait.</translation>
    </message>
    <message>
        <source>Pobieranie aktualnej wersji programu, proszę czekać.</source>
        <translation>Downloading the current version of the program, please wait.</translation>
    </message>
    <message>
        <source>Błąd pobierania pliku.</source>
        <translation>File download failed.</translation>
    </message>
    <message>
        <source>Restart programu.</source>
        <translation>Restarting the program.</translation>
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
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm23</name>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source> Stany w magazynach </source>
        <translation> Stock in warehouses </translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm24</name>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source> O katalogu </source>
        <translation> About the catalogue </translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm26</name>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Place order</translation>
    </message>
    <message>
        <source> Informacji o dostępności pozycji zamówienia </source>
        <translation> Availability of the order items </translation>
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
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
    <message>
        <source> Komunikat </source>
        <translation> Message </translation>
    </message>
    <message>
        <source> Informacja </source>
        <translation> Information </translation>
    </message>
    <message>
        <source> Pytanie </source>
        <translation> Question </translation>
    </message>
</context>
<context>
    <name>zunar::app::TMainForm</name>
    <message>
        <source>Katalog</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source> Strona główna </source>
        <translation> Home page </translation>
    </message>
</context>
<context>
    <name>zunar::app::TOPIS_KOM_FORM</name>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source> Komentarz i opis rezerwacji </source>
        <translation> Reservation comment and description </translation>
    </message>
    <message>
        <source>Komentarz :</source>
        <translation>Comment :</translation>
    </message>
    <message>
        <source>Opis :</source>
        <translation>Description :</translation>
    </message>
</context>
<context>
    <name>zunar::app::Tpstringi</name>
    <message>
        <source>Zunar aktualizacja danych</source>
        <translation>Zunar data update</translation>
    </message>
    <message>
        <source>Aktualizacja bazy proszę czekać.</source>
        <translation>Updating the database, please wait.</translation>
    </message>
</context>
<context>
    <name>zunar::update::TForm13</name>
    <message>
        <source>Zunar aktualizacja</source>
        <translation>Zunar update</translation>
    </message>
</context>
<context>
    <name>zunar::views::WebEngineHtmlView</name>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Zaznacz wszystko</source>
        <translation>Select all</translation>
    </message>
</context>
</TS>
