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
    <name>TForm10</name>
    <message>
        <source>Poprawna weryfikacja , uruchom ponownie.</source>
        <translation>Verified, start the program again.</translation>
    </message>
</context>
<context>
    <name>TForm26</name>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Ord.</translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Res.</translation>
    </message>
    <message>
        <source>Jm</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Dostępność w czasie</source>
        <translation>Availability in time</translation>
    </message>
    <message>
        <source> Informacji o dostępności pozycji zamówienia </source>
        <translation> Availability of the order items </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Place order</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source> Pytanie </source>
        <translation> Question </translation>
    </message>
    <message>
        <source>Czy usunąć pozycję zamówienia ?</source>
        <translation>Delete the order item?</translation>
    </message>
    <message>
        <source> Informacja </source>
        <translation> Information </translation>
    </message>
    <message>
        <source>Pozycja została skasowana</source>
        <translation>The item has been deleted</translation>
    </message>
    <message>
        <source>Czy zatwierdzić zamówienie ?</source>
        <translation>Confirm the order?</translation>
    </message>
    <message>
        <source>Czy usunąć całe zamówienie ?</source>
        <translation>Delete the whole order?</translation>
    </message>
    <message>
        <source>Dokument : </source>
        <translation>Document : </translation>
    </message>
    <message>
        <source>KOMENTARZ : </source>
        <translation>COMMENT : </translation>
    </message>
    <message>
        <source>OPIS : </source>
        <translation>DESCRIPTION : </translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Opis </source>
        <translation>Notes </translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Place order</translation>
    </message>
    <message>
        <source>Dostępność</source>
        <translation>Availability</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Ord.</translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Res.</translation>
    </message>
    <message>
        <source>Vat</source>
        <translation>VAT</translation>
    </message>
    <message>
        <source>Cena Netto</source>
        <translation>Net price</translation>
    </message>
    <message>
        <source>Cena Brutto</source>
        <translation>Gross price</translation>
    </message>
    <message>
        <source>Wartość Netto</source>
        <translation>Net value</translation>
    </message>
    <message>
        <source>Wartość Brutto</source>
        <translation>Gross value</translation>
    </message>
    <message>
        <source>P/F</source>
        <translation>R/I</translation>
    </message>
    <message>
        <source>Usuń pozycje</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Grupy</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Katalogowa</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>Klienta</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Krotność</source>
        <translation>Multiple</translation>
    </message>
    <message>
        <source>Symbole oryginałów</source>
        <translation>Original numbers</translation>
    </message>
    <message>
        <source> magazyny: </source>
        <translation> warehouses: </translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem lub autoryzacji użytkownika.</source>
        <translation>No connection to the server or no user authorisation.</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  błąd aktualizacji ]</source>
        <translation>[ Data update :  update error ]</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  </source>
        <translation>[ Data update :  </translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  gotowe do podmiany ]</source>
        <translation>[ Data update :  ready to be swapped ]</translation>
    </message>
    <message>
        <source>Brak danych klienta</source>
        <translation>No customer data</translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem i autoryzacji użytkownika.</source>
        <translation>No connection to the server and no user authorisation.</translation>
    </message>
    <message>
        <source>Dane katalogu są aktualne.  </source>
        <translation>The catalogue data is up to date.  </translation>
    </message>
    <message>
        <source>Dane katalogu są starsze niż </source>
        <translation>The catalogue data is older than </translation>
    </message>
    <message>
        <source> dzień/dni. </source>
        <translation> day(s). </translation>
    </message>
    <message>
        <source>Zalecana aktualizacja danych.</source>
        <translation>A data update is recommended.</translation>
    </message>
</context>
<context>
    <name>TZamForm</name>
    <message>
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Katalogowa</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>Klienta</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Krotność [</source>
        <translation>Multiple [</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>//BRAK DANYCH O MAGAZYNIE//</source>
        <translation>//NO WAREHOUSE DATA//</translation>
    </message>
    <message>
        <source>Zmień ilość na wielokrotność </source>
        <translation>Change the quantity to a multiple of </translation>
    </message>
    <message>
        <source>Informacja</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Domyślny</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Faktura</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Paragon</source>
        <translation>Receipt</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm10</name>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source> Logowanie </source>
        <translation> Log in </translation>
    </message>
    <message>
        <source>Numer klienta :</source>
        <translation>Client number :</translation>
    </message>
    <message>
        <source>Hasło klienta :</source>
        <translation>Client password :</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Nie można zapisać danych klienta.</source>
        <translation>The client data could not be saved.</translation>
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
    <message>
        <source>Katalog części samochodowych i zamówień hurtowni.</source>
        <translation>The wholesaler&apos;s catalogue of car parts and ordering.</translation>
    </message>
    <message>
        <source>Wersja</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Strona główna</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>Katalog towarów</source>
        <translation>Product catalogue</translation>
    </message>
    <message>
        <source>Szukaj towar</source>
        <translation>Find a product</translation>
    </message>
    <message>
        <source>Grupy towarowe</source>
        <translation>Product groups</translation>
    </message>
    <message>
        <source>Wg pojazdów</source>
        <translation>By vehicle</translation>
    </message>
    <message>
        <source>Katalog opon</source>
        <translation>Tyre catalogue</translation>
    </message>
    <message>
        <source>Zamówienia</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>TecDoc</source>
        <translation>TecDoc</translation>
    </message>
    <message>
        <source>Pojazd</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Dokumenty</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Rezerwacje</source>
        <translation>Reservations</translation>
    </message>
    <message>
        <source>Asygnaty</source>
        <translation>Delivery notes</translation>
    </message>
    <message>
        <source>Faktury</source>
        <translation>Invoices</translation>
    </message>
    <message>
        <source>Rozrachunki</source>
        <translation>Settlements</translation>
    </message>
    <message>
        <source>Reklamacje</source>
        <translation>Complaints</translation>
    </message>
    <message>
        <source> Katalog towarów </source>
        <translation> Product catalogue </translation>
    </message>
    <message>
        <source> Informacje </source>
        <translation> Information </translation>
    </message>
    <message>
        <source> Zamówienia </source>
        <translation> Orders </translation>
    </message>
    <message>
        <source> TecDoc </source>
        <translation> TecDoc </translation>
    </message>
    <message>
        <source>  Rezerwacje  </source>
        <translation>  Reservations  </translation>
    </message>
    <message>
        <source>  Asygnaty  </source>
        <translation>  Delivery notes  </translation>
    </message>
    <message>
        <source>  Faktury  </source>
        <translation>  Invoices  </translation>
    </message>
    <message>
        <source>  Rozrachunki  </source>
        <translation>  Settlements  </translation>
    </message>
    <message>
        <source>  Reklamacje  </source>
        <translation>  Complaints  </translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Parametry lokalne</source>
        <translation>Local parameters</translation>
    </message>
    <message>
        <source>Aktualizacja danych</source>
        <translation>Data update</translation>
    </message>
    <message>
        <source>Zmień dane klienta</source>
        <translation>Change client data</translation>
    </message>
    <message>
        <source>Zmień język programu</source>
        <translation>Change program language</translation>
    </message>
    <message>
        <source>O katalogu</source>
        <translation>About the catalogue</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Zunar pobieranie danych</source>
        <translation>Zunar data download</translation>
    </message>
    <message>
        <source>Pobieranie baz proszę czekać.</source>
        <translation>Downloading the databases, please wait.</translation>
    </message>
    <message>
        <source>Dane pobrano uruchom ponownie program.</source>
        <translation>Data downloaded, please restart the program.</translation>
    </message>
    <message>
        <source>Dane pobrane uruchom ponownie program.</source>
        <translation>Data downloaded, please restart the program.</translation>
    </message>
    <message>
        <source>Nie można usunąć danych klienta.</source>
        <translation>The client data could not be removed.</translation>
    </message>
    <message>
        <source>Dane klienta usunięte. Uruchom ponownie program.</source>
        <translation>Client data removed. Please restart the program.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku konfiguracji.</source>
        <translation>The configuration file could not be saved.</translation>
    </message>
    <message>
        <source>Czy zakończyć pracę programu ?</source>
        <translation>Exit the program?</translation>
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
    <name>zunar::ui::TCataloguePage</name>
    <message>
        <source>Wyłącz filtr</source>
        <translation>Filter off</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TInfoPanel</name>
    <message>
        <source>Zdjęcie</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Opis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Zamów towar</source>
        <translation>Order product</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Powiązania własne</source>
        <translation>Own vehicle links</translation>
    </message>
    <message>
        <source>TecDoc dane towaru</source>
        <translation>TecDoc item data</translation>
    </message>
    <message>
        <source>Zamienniki towaru</source>
        <translation>Replacements</translation>
    </message>
    <message>
        <source>Zgłoś reklamację</source>
        <translation>Report a complaint</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TZamForm</name>
    <message>
        <source>Nowa rezerwacja</source>
        <translation>New reservation</translation>
    </message>
    <message>
        <source>Typ:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> Rezerwacja towaru  </source>
        <translation> Product reservation  </translation>
    </message>
    <message>
        <source>Zamówienie</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Marża</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Narzut</source>
        <translation>Markup</translation>
    </message>
    <message>
        <source>Opis         :</source>
        <translation>Description  :</translation>
    </message>
    <message>
        <source>Magazyn</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source> Kalkulacja ceny dla klienta </source>
        <translation> Price calculation for the customer </translation>
    </message>
    <message>
        <source> Sprzedaż </source>
        <translation> Sale </translation>
    </message>
    <message>
        <source>Nie udało się wysłać zamówienia do serwera.</source>
        <translation>The order could not be sent to the server.</translation>
    </message>
    <message>
        <source>Serwer nie przyjął zamówienia.</source>
        <translation>The server did not accept the order.</translation>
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
