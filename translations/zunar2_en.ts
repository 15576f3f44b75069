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
        <translation>Verification successful, please restart.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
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
    <message>
        <source> magazyny: </source>
        <translation> warehouses: </translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem lub autoryzacji użytkownika.</source>
        <translation>No connection to the server or the user was not authorised.</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  błąd aktualizacji ]</source>
        <translation>[ Data update :  update failed ]</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  </source>
        <translation>[ Data update :  </translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  gotowe do podmiany ]</source>
        <translation>[ Data update :  ready to install ]</translation>
    </message>
    <message>
        <source>Brak danych klienta</source>
        <translation>No client data</translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem i autoryzacji użytkownika.</source>
        <translation>No connection to the server and no user authorisation.</translation>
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
