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
        <translation>Ověření proběhlo, spusťte program znovu.</translation>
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
        <translation>Název</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Obj.</translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Rez.</translation>
    </message>
    <message>
        <source>Jm</source>
        <translation>MJ</translation>
    </message>
    <message>
        <source>Dostępność w czasie</source>
        <translation>Dostupnost v čase</translation>
    </message>
    <message>
        <source> Informacji o dostępności pozycji zamówienia </source>
        <translation> Dostupnost položek objednávky </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Realizovat</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source> Pytanie </source>
        <translation> Dotaz </translation>
    </message>
    <message>
        <source>Czy usunąć pozycję zamówienia ?</source>
        <translation>Odstranit položku objednávky?</translation>
    </message>
    <message>
        <source> Informacja </source>
        <translation> Informace </translation>
    </message>
    <message>
        <source>Pozycja została skasowana</source>
        <translation>Položka byla odstraněna</translation>
    </message>
    <message>
        <source>Czy zatwierdzić zamówienie ?</source>
        <translation>Potvrdit objednávku?</translation>
    </message>
    <message>
        <source>Czy usunąć całe zamówienie ?</source>
        <translation>Odstranit celou objednávku?</translation>
    </message>
    <message>
        <source>Dokument : </source>
        <translation>Doklad : </translation>
    </message>
    <message>
        <source>KOMENTARZ : </source>
        <translation>KOMENTÁŘ : </translation>
    </message>
    <message>
        <source>OPIS : </source>
        <translation>POPIS : </translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Opis </source>
        <translation>Popis </translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Realizovat</translation>
    </message>
    <message>
        <source>Dostępność</source>
        <translation>Dostupnost</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Obj.</translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Rez.</translation>
    </message>
    <message>
        <source>Vat</source>
        <translation>DPH</translation>
    </message>
    <message>
        <source>Cena Netto</source>
        <translation>Cena bez DPH</translation>
    </message>
    <message>
        <source>Cena Brutto</source>
        <translation>Cena s DPH</translation>
    </message>
    <message>
        <source>Wartość Netto</source>
        <translation>Hodnota bez DPH</translation>
    </message>
    <message>
        <source>Wartość Brutto</source>
        <translation>Hodnota s DPH</translation>
    </message>
    <message>
        <source>P/F</source>
        <translation>P/F</translation>
    </message>
    <message>
        <source>Usuń pozycje</source>
        <translation>Smazat položku</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Ceny</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Bez DPH</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symboly</translation>
    </message>
    <message>
        <source>Grupy</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>Katalogowa</source>
        <translation>Katalogová</translation>
    </message>
    <message>
        <source>Klienta</source>
        <translation>Zákaznická</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Skladové zásoby</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parametry</translation>
    </message>
    <message>
        <source>Krotność</source>
        <translation>Násobek</translation>
    </message>
    <message>
        <source>Symbole oryginałów</source>
        <translation>Originální čísla</translation>
    </message>
    <message>
        <source> magazyny: </source>
        <translation> sklady: </translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem lub autoryzacji użytkownika.</source>
        <translation>Není spojení se serverem nebo autorizace uživatele.</translation>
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
        <translation>Není spojení se serverem ani autorizace uživatele.</translation>
    </message>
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
</context>
<context>
    <name>TZamForm</name>
    <message>
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Ceny</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Bez DPH</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>Katalogowa</source>
        <translation>Katalogová</translation>
    </message>
    <message>
        <source>Klienta</source>
        <translation>Zákaznická</translation>
    </message>
    <message>
        <source>Krotność [</source>
        <translation>Násobek [</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Skladové zásoby</translation>
    </message>
    <message>
        <source>//BRAK DANYCH O MAGAZYNIE//</source>
        <translation>//CHYBÍ ÚDAJE O SKLADU//</translation>
    </message>
    <message>
        <source>Zmień ilość na wielokrotność </source>
        <translation>Změňte množství na násobek </translation>
    </message>
    <message>
        <source>Informacja</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Domyślny</source>
        <translation>Výchozí</translation>
    </message>
    <message>
        <source>Faktura</source>
        <translation>Faktura</translation>
    </message>
    <message>
        <source>Paragon</source>
        <translation>Účtenka</translation>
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
    <name>zunar::ui::TCataloguePage</name>
    <message>
        <source>Wyłącz filtr</source>
        <translation>Vypnout filtr</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TInfoPanel</name>
    <message>
        <source>Zdjęcie</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Opis</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Zamów towar</source>
        <translation>Objednat zboží</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Powiązania własne</source>
        <translation>Vlastní vazby</translation>
    </message>
    <message>
        <source>TecDoc dane towaru</source>
        <translation>Data TecDoc zboží</translation>
    </message>
    <message>
        <source>Zamienniki towaru</source>
        <translation>Náhrady zboží</translation>
    </message>
    <message>
        <source>Zgłoś reklamację</source>
        <translation>Nahlásit reklamaci</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TZamForm</name>
    <message>
        <source>Nowa rezerwacja</source>
        <translation>Nová rezervace</translation>
    </message>
    <message>
        <source>Typ:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Objednat</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source> Rezerwacja towaru  </source>
        <translation> Rezervace zboží  </translation>
    </message>
    <message>
        <source>Zamówienie</source>
        <translation>Objednávka</translation>
    </message>
    <message>
        <source>Marża</source>
        <translation>Marže</translation>
    </message>
    <message>
        <source>Narzut</source>
        <translation>Přirážka</translation>
    </message>
    <message>
        <source>Opis         :</source>
        <translation>Popis        :</translation>
    </message>
    <message>
        <source>Magazyn</source>
        <translation>Sklad</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Množství</translation>
    </message>
    <message>
        <source> Kalkulacja ceny dla klienta </source>
        <translation> Kalkulace ceny pro zákazníka </translation>
    </message>
    <message>
        <source> Sprzedaż </source>
        <translation> Prodej </translation>
    </message>
    <message>
        <source>Nie udało się wysłać zamówienia do serwera.</source>
        <translation>Objednávku se nepodařilo odeslat na server.</translation>
    </message>
    <message>
        <source>Serwer nie przyjął zamówienia.</source>
        <translation>Server objednávku nepřijal.</translation>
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
