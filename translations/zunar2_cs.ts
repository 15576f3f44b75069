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
    <name>TForm10</name>
    <message>
        <source>Poprawna weryfikacja , uruchom ponownie.</source>
        <translation>Ověření proběhlo úspěšně, spusťte program znovu.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Dane katalogu są aktualne.  </source>
        <translation>Data katalogu jsou aktuální.  </translation>
    </message>
    <message>
        <source>Dane katalogu są starsze niż </source>
        <translation>Data katalogu jsou starší než </translation>
    </message>
    <message>
        <source> dzień/dni. </source>
        <translation> den/dní. </translation>
    </message>
    <message>
        <source>Zalecana aktualizacja danych.</source>
        <translation>Doporučujeme aktualizovat data.</translation>
    </message>
    <message>
        <source> magazyny: </source>
        <translation> sklady: </translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem lub autoryzacji użytkownika.</source>
        <translation>Není spojení se serverem nebo uživatel nebyl ověřen.</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  błąd aktualizacji ]</source>
        <translation>[ Aktualizace dat :  chyba aktualizace ]</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  </source>
        <translation>[ Aktualizace dat :  </translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  gotowe do podmiany ]</source>
        <translation>[ Aktualizace dat :  připraveno k výměně ]</translation>
    </message>
    <message>
        <source>Brak danych klienta</source>
        <translation>Chybí údaje zákazníka</translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem i autoryzacji użytkownika.</source>
        <translation>Není spojení se serverem ani ověření uživatele.</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm10</name>
    <message>
        <source>Zapisz</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source> Logowanie </source>
        <translation> Přihlášení </translation>
    </message>
    <message>
        <source>Numer klienta :</source>
        <translation>Číslo zákazníka :</translation>
    </message>
    <message>
        <source>Hasło klienta :</source>
        <translation>Heslo zákazníka :</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Ukončit</translation>
    </message>
    <message>
        <source>Nie można zapisać danych klienta.</source>
        <translation>Údaje zákazníka nelze uložit.</translation>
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
    <message>
        <source>Katalog części samochodowych i zamówień hurtowni.</source>
        <translation>Katalog autodílů a objednávek velkoobchodu.</translation>
    </message>
    <message>
        <source>Wersja</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Strona główna</source>
        <translation>Úvodní stránka</translation>
    </message>
    <message>
        <source>Katalog towarów</source>
        <translation>Katalog zboží</translation>
    </message>
    <message>
        <source>Szukaj towar</source>
        <translation>Hledat zboží</translation>
    </message>
    <message>
        <source>Grupy towarowe</source>
        <translation>Skupiny zboží</translation>
    </message>
    <message>
        <source>Wg pojazdów</source>
        <translation>Podle vozidel</translation>
    </message>
    <message>
        <source>Katalog opon</source>
        <translation>Katalog pneumatik</translation>
    </message>
    <message>
        <source>Zamówienia</source>
        <translation>Objednávky</translation>
    </message>
    <message>
        <source>TecDoc</source>
        <translation>TecDoc</translation>
    </message>
    <message>
        <source>Pojazd</source>
        <translation>Vozidlo</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Dokumenty</source>
        <translation>Doklady</translation>
    </message>
    <message>
        <source>Rezerwacje</source>
        <translation>Rezervace</translation>
    </message>
    <message>
        <source>Asygnaty</source>
        <translation>Dodací listy</translation>
    </message>
    <message>
        <source>Faktury</source>
        <translation>Faktury</translation>
    </message>
    <message>
        <source>Rozrachunki</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Reklamacje</source>
        <translation>Reklamace</translation>
    </message>
    <message>
        <source> Katalog towarów </source>
        <translation> Katalog zboží </translation>
    </message>
    <message>
        <source> Informacje </source>
        <translation> Informace </translation>
    </message>
    <message>
        <source> Zamówienia </source>
        <translation> Objednávky </translation>
    </message>
    <message>
        <source> TecDoc </source>
        <translation> TecDoc </translation>
    </message>
    <message>
        <source>  Rezerwacje  </source>
        <translation>  Rezervace  </translation>
    </message>
    <message>
        <source>  Asygnaty  </source>
        <translation>  Dodací listy  </translation>
    </message>
    <message>
        <source>  Faktury  </source>
        <translation>  Faktury  </translation>
    </message>
    <message>
        <source>  Rozrachunki  </source>
        <translation>  Saldo  </translation>
    </message>
    <message>
        <source>  Reklamacje  </source>
        <translation>  Reklamace  </translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Parametry lokalne</source>
        <translation>Místní parametry</translation>
    </message>
    <message>
        <source>Aktualizacja danych</source>
        <translation>Aktualizace dat</translation>
    </message>
    <message>
        <source>Zmień dane klienta</source>
        <translation>Změnit údaje zákazníka</translation>
    </message>
    <message>
        <source>Zmień język programu</source>
        <translation>Změnit jazyk programu</translation>
    </message>
    <message>
        <source>O katalogu</source>
        <translation>O katalogu</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Zunar pobieranie danych</source>
        <translation>Zunar stahování dat</translation>
    </message>
    <message>
        <source>Pobieranie baz proszę czekać.</source>
        <translation>Stahování databází, čekejte prosím.</translation>
    </message>
    <message>
        <source>Dane pobrano uruchom ponownie program.</source>
        <translation>Data stažena, spusťte program znovu.</translation>
    </message>
    <message>
        <source>Dane pobrane uruchom ponownie program.</source>
        <translation>Data stažena, spusťte program znovu.</translation>
    </message>
    <message>
        <source>Nie można usunąć danych klienta.</source>
        <translation>Údaje zákazníka nelze odstranit.</translation>
    </message>
    <message>
        <source>Dane klienta usunięte. Uruchom ponownie program.</source>
        <translation>Údaje zákazníka odstraněny. Spusťte program znovu.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku konfiguracji.</source>
        <translation>Konfigurační soubor nelze uložit.</translation>
    </message>
    <message>
        <source>Czy zakończyć pracę programu ?</source>
        <translation>Ukončit program?</translation>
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
