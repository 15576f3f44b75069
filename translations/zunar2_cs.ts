<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="pl_PL">
<context>
    <name>DataInstall</name>
    <message>
        <source>w katalogu db jest folder o tej nazwie, nie plik</source>
        <translation>ve složce db je složka tohoto názvu, nikoli soubor</translation>
    </message>
</context>
<context>
    <name>OfferPositioning</name>
    <message>
        <source>Tego towaru nie ma w ofercie.</source>
        <translation>Toto zboží není v nabídce.</translation>
    </message>
    <message>
        <source>Serwer nie podał cen i stanów tego towaru. Zamówienie nie jest teraz możliwe.</source>
        <translation>Server neposlal ceny a stavy tohoto zboží. Objednávka teď není možná.</translation>
    </message>
    <message>
        <source>Przerwano oczekiwanie na ceny i stany tego towaru. Zamówienie nie jest teraz możliwe.</source>
        <translation>Čekání na ceny a stavy tohoto zboží bylo přerušeno. Objednávka teď není možná.</translation>
    </message>
</context>
<context>
    <name>TComplaintDocument</name>
    <message>
        <source>Data : [data]
Numer reklamacji : [numer]/[mg]</source>
        <translation>Datum : [data]
Číslo reklamace : [numer]/[mg]</translation>
    </message>
    <message>
        <source>Data : [licznikdemontazdata]</source>
        <translation>Datum : [licznikdemontazdata]</translation>
    </message>
    <message>
        <source>Data : [licznikmontazdata]</source>
        <translation>Datum : [licznikmontazdata]</translation>
    </message>
    <message>
        <source>Dokument reklamacji</source>
        <translation>Reklamační protokol</translation>
    </message>
    <message>
        <source>Forma reklamacji :</source>
        <translation>Forma reklamace :</translation>
    </message>
    <message>
        <source>Ilość : [ilosc]</source>
        <translation>Množství : [ilosc]</translation>
    </message>
    <message>
        <source>Informacje o części :</source>
        <translation>Informace o dílu :</translation>
    </message>
    <message>
        <source>Informacje o demontażu :</source>
        <translation>Informace o demontáži :</translation>
    </message>
    <message>
        <source>Informacje o montażu :</source>
        <translation>Informace o montáži :</translation>
    </message>
    <message>
        <source>Informacje o samochodzie :</source>
        <translation>Informace o vozidle :</translation>
    </message>
    <message>
        <source>Model : [markamodel]</source>
        <translation>Model : [markamodel]</translation>
    </message>
    <message>
        <source>Nazwa : [nazwa]</source>
        <translation>Název : [nazwa]</translation>
    </message>
    <message>
        <source>Nr rejestracyjny : [nrrejestracyjny]</source>
        <translation>SPZ : [nrrejestracyjny]</translation>
    </message>
    <message>
        <source>Nr seryjny : [nrseryjny]</source>
        <translation>Sériové č. : [nrseryjny]</translation>
    </message>
    <message>
        <source>Nr. silnika : [nrsilnika]</source>
        <translation>Č. motoru : [nrsilnika]</translation>
    </message>
    <message>
        <source>Oczekiwany sposób realizacji reklamacji :</source>
        <translation>Požadované vyřízení reklamace :</translation>
    </message>
    <message>
        <source>Pojemność : [pojemnosc]</source>
        <translation>Objem : [pojemnosc]</translation>
    </message>
    <message>
        <source>Przyczyna reklamacji :</source>
        <translation>Důvod reklamace :</translation>
    </message>
    <message>
        <source>Reklamujący :</source>
        <translation>Reklamující :</translation>
    </message>
    <message>
        <source>Rok : [rok]</source>
        <translation>Rok : [rok]</translation>
    </message>
    <message>
        <source>Stan licznika : [licznikdemontaz]</source>
        <translation>Stav tachometru : [licznikdemontaz]</translation>
    </message>
    <message>
        <source>Stan licznika : [licznikmontaz]</source>
        <translation>Stav tachometru : [licznikmontaz]</translation>
    </message>
    <message>
        <source>Symbol : [symbol]</source>
        <translation>Symbol : [symbol]</translation>
    </message>
    <message>
        <source>VIN : [vin]</source>
        <translation>VIN : [vin]</translation>
    </message>
</context>
<context>
    <name>TDane</name>
    <message>
        <source>Aktualizacja programu proszę czekać.</source>
        <translation>Aktualizace programu, čekejte prosím.</translation>
    </message>
    <message>
        <source>Błąd pobierania pliku.</source>
        <translation>Chyba při stahování souboru.</translation>
    </message>
    <message>
        <source>Pobieranie aktualnej wersji programu, proszę czekać.</source>
        <translation>Stahování aktuální verze programu, čekejte prosím.</translation>
    </message>
    <message>
        <source>Restart programu.</source>
        <translation>Restart programu.</translation>
    </message>
    <message>
        <source>Nie można zapisać nowej wersji programu: </source>
        <translation>Novou verzi programu nelze uložit: </translation>
    </message>
</context>
<context>
    <name>TDocumentListPage</name>
    <message>
        <source>Dokumenty elektroniczne pobrano.</source>
        <translation>Elektronické doklady staženy.</translation>
    </message>
    <message>
        <source>Brak postaci elektronicznej.</source>
        <translation>Elektronická podoba není k dispozici.</translation>
    </message>
    <message>
        <source>Serwer odmówił pobrania faktury: nie przyjął numeru klienta lub hasła. Sprawdź dane logowania lub spróbuj ponownie za kilka minut.</source>
        <translation>Server odmítl vydat fakturu: nepřijal číslo zákazníka nebo heslo. Zkontrolujte přihlašovací údaje nebo to zkuste znovu za několik minut.</translation>
    </message>
    <message>
        <source>Nie można pobrać faktury: serwer jest niedostępny lub zgłosił błąd. Spróbuj ponownie później.</source>
        <translation>Fakturu nelze stáhnout: server je nedostupný nebo ohlásil chybu. Zkuste to znovu později.</translation>
    </message>
    <message>
        <source>Nie można zapisać faktury w wybranym katalogu.</source>
        <translation>Fakturu nelze uložit do zvolené složky.</translation>
    </message>
    <message>
        <source>Serwer nie przysłał faktury w postaci pliku PDF. Wcześniej pobrany plik pozostał bez zmian. Spróbuj ponownie później.</source>
        <translation>Server neposlal fakturu jako soubor PDF. Dříve stažený soubor zůstal beze změny. Zkuste to znovu později.</translation>
    </message>
    <message>
        <source>Nie można zapisać faktury: brak miejsca na dysku. Wcześniej pobrany plik pozostał bez zmian. Zwolnij miejsce i spróbuj ponownie.</source>
        <translation>Fakturu nelze uložit: na disku není místo. Dříve stažený soubor zůstal beze změny. Uvolněte místo a zkuste to znovu.</translation>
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
    <name>TForm13</name>
    <message>
        <source>Instalacja danych nie powiodła się: %1</source>
        <translation>Instalace dat se nezdařila: %1</translation>
    </message>
    <message>
        <source>brak podpisu</source>
        <translation>chybí podpis</translation>
    </message>
    <message>
        <source>niepoprawny podpis</source>
        <translation>neplatný podpis</translation>
    </message>
    <message>
        <source>nieczytelny klucz aktualizacji</source>
        <translation>nečitelný klíč aktualizace</translation>
    </message>
</context>
<context>
    <name>TForm26</name>
    <message>
        <source> Informacji o dostępności pozycji zamówienia </source>
        <translation> Dostupnost položek objednávky </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Rez.</translation>
    </message>
    <message>
        <source>Dostępność w czasie</source>
        <translation>Dostupnost v čase</translation>
    </message>
    <message>
        <source>Jm</source>
        <translation>MJ</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Realizovat</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Obj.</translation>
    </message>
</context>
<context>
    <name>TForm28</name>
    <message>
        <source>Błąd dodawania reklamacji.</source>
        <translation>Chyba při přidávání reklamace.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Dokument</source>
        <translation>Doklad</translation>
    </message>
    <message>
        <source>MG</source>
        <translation>SKL</translation>
    </message>
    <message>
        <source>Reklamacje dodano.</source>
        <translation>Reklamace přidána.</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Vybrat</translation>
    </message>
</context>
<context>
    <name>TFormItem</name>
    <message>
        <source>Brutto</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Ceny</translation>
    </message>
    <message>
        <source>Dokument</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Element zestawu</source>
        <translation>Součást sady</translation>
    </message>
    <message>
        <source>Foto z TD</source>
        <translation>Obrázky z TD</translation>
    </message>
    <message>
        <source>Ilość w jednostce pakowania</source>
        <translation>Množství v balicí jednotce</translation>
    </message>
    <message>
        <source>Jednostka pakowania</source>
        <translation>Balicí jednotka</translation>
    </message>
    <message>
        <source>KW</source>
        <translation>kW</translation>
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
        <source>Kryteria dla pojazdu </source>
        <translation>Kritéria pro vozidlo </translation>
    </message>
    <message>
        <source>Kryteria towaru </source>
        <translation>Kritéria výrobku </translation>
    </message>
    <message>
        <source>NAZWA</source>
        <translation>NÁZEV</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Bez DPH</translation>
    </message>
    <message>
        <source>Numer EAN</source>
        <translation>Číslo EAN</translation>
    </message>
    <message>
        <source>Numery OE/OES </source>
        <translation>Čísla OE/OES </translation>
    </message>
    <message>
        <source>Numery handlowe </source>
        <translation>Obchodní čísla </translation>
    </message>
    <message>
        <source>OD - DO</source>
        <translation>OD - DO</translation>
    </message>
    <message>
        <source>Obraz</source>
        <translation>Obrázek</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parametry</translation>
    </message>
    <message>
        <source>Producent</source>
        <translation>Výrobce</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Skladové zásoby</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Číslo</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Vybrat</translation>
    </message>
    <message>
        <source>Zastąpił artykuł </source>
        <translation>Nahradil výrobek </translation>
    </message>
    <message>
        <source>Zawartość zestawu</source>
        <translation>Obsah sady</translation>
    </message>
    <message>
        <source>Został zastąpiony przez artykuł </source>
        <translation>Byl nahrazen výrobkem </translation>
    </message>
    <message>
        <source>ccm</source>
        <translation>ccm</translation>
    </message>
    <message>
        <source>kM</source>
        <translation>k</translation>
    </message>
</context>
<context>
    <name>TFormOpony</name>
    <message>
        <source>Całoroczne</source>
        <translation>Celoroční</translation>
    </message>
    <message>
        <source>Cena katalogowa : </source>
        <translation>Katalogová cena : </translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Ceny</translation>
    </message>
    <message>
        <source>Informacje</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Katalogowa</source>
        <translation>Katalogová</translation>
    </message>
    <message>
        <source>Klienta</source>
        <translation>Zákazníka</translation>
    </message>
    <message>
        <source>Lato</source>
        <translation>Letní</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Nośność/Prędkość</source>
        <translation>Nosnost/Rychlost</translation>
    </message>
    <message>
        <source>Sezon</source>
        <translation>Sezóna</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Skladové zásoby</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Szerokość/Profil/Średnica/Typ</source>
        <translation>Šířka/Profil/Průměr/Typ</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Objednat</translation>
    </message>
    <message>
        <source>Zima</source>
        <translation>Zimní</translation>
    </message>
</context>
<context>
    <name>TFormPhotoView</name>
    <message>
        <source> Opis towaru </source>
        <translation> Popis zboží </translation>
    </message>
</context>
<context>
    <name>TFormTREE</name>
    <message>
        <source>Brutto</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Množství</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Bez DPH</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Vybrat</translation>
    </message>
</context>
<context>
    <name>TFormZAM</name>
    <message>
        <source>Brutto</source>
        <translation>Brutto</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Množství</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Netto</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Vybrat</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Objednat</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source> Informacja </source>
        <translation> Informace </translation>
    </message>
    <message>
        <source> Pytanie </source>
        <translation> Dotaz </translation>
    </message>
    <message>
        <source> dzień/dni. </source>
        <translation> den/dní. </translation>
    </message>
    <message>
        <source> magazyny: </source>
        <translation> sklady: </translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Rez.</translation>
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
        <source>Brak połączenia z serwerem lub autoryzacji użytkownika.</source>
        <translation>Není spojení se serverem nebo autorizace uživatele.</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>Błąd wejścia/wyjścia: %1</source>
        <translation>Chyba vstupu/výstupu: %1</translation>
    </message>
    <message>
        <source>Cena Brutto</source>
        <translation>Cena s DPH</translation>
    </message>
    <message>
        <source>Cena Netto</source>
        <translation>Cena bez DPH</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Ceny</translation>
    </message>
    <message>
        <source>Czy usunąć całe zamówienie ?</source>
        <translation>Odstranit celou objednávku?</translation>
    </message>
    <message>
        <source>Czy usunąć pozycję zamówienia ?</source>
        <translation>Odstranit položku objednávky?</translation>
    </message>
    <message>
        <source>Czy zatwierdzić zamówienie ?</source>
        <translation>Potvrdit objednávku?</translation>
    </message>
    <message>
        <source>DATA PŁATNOŚCI</source>
        <translation>DATUM SPLATNOSTI</translation>
    </message>
    <message>
        <source>DATA WYSTAWIENIA</source>
        <translation>DATUM VYSTAVENÍ</translation>
    </message>
    <message>
        <source>DNI PO TERMINIE</source>
        <translation>DNŮ PO SPLATNOSTI</translation>
    </message>
    <message>
        <source>DOKUMENT</source>
        <translation>DOKLAD</translation>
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
        <source>Data </source>
        <translation>Datum </translation>
    </message>
    <message>
        <source>Dokument </source>
        <translation>Doklad </translation>
    </message>
    <message>
        <source>Dokument : </source>
        <translation>Doklad : </translation>
    </message>
    <message>
        <source>Dostępność</source>
        <translation>Dostupnost</translation>
    </message>
    <message>
        <source>Grupy</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>KOMENTARZ : </source>
        <translation>KOMENTÁŘ : </translation>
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
        <source>Komentarz </source>
        <translation>Komentář </translation>
    </message>
    <message>
        <source>Krotność</source>
        <translation>Násobek</translation>
    </message>
    <message>
        <source>Magazyn </source>
        <translation>Sklad </translation>
    </message>
    <message>
        <source>Należności :</source>
        <translation>Pohledávky :</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Bez DPH</translation>
    </message>
    <message>
        <source>OPIS : </source>
        <translation>POPIS : </translation>
    </message>
    <message>
        <source>Opis </source>
        <translation>Popis </translation>
    </message>
    <message>
        <source>P/F</source>
        <translation>P/F</translation>
    </message>
    <message>
        <source>POZOSTAŁO DO ZAPŁATY</source>
        <translation>ZBÝVÁ ZAPLATIT</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parametry</translation>
    </message>
    <message>
        <source>Pozycja została skasowana</source>
        <translation>Položka byla odstraněna</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Realizovat</translation>
    </message>
    <message>
        <source>Saldo :</source>
        <translation>Saldo :</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Skladové zásoby</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symboly</translation>
    </message>
    <message>
        <source>Symbole oryginałów</source>
        <translation>Originální čísla</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Usuń pozycje</source>
        <translation>Smazat položku</translation>
    </message>
    <message>
        <source>Vat</source>
        <translation>DPH</translation>
    </message>
    <message>
        <source>WALUTA.</source>
        <translation>MĚNA.</translation>
    </message>
    <message>
        <source>WARTOŚĆ BRUTTO</source>
        <translation>HODNOTA S DPH</translation>
    </message>
    <message>
        <source>Waluta </source>
        <translation>Měna </translation>
    </message>
    <message>
        <source>Wartość Brutto</source>
        <translation>Hodnota s DPH</translation>
    </message>
    <message>
        <source>Wartość Netto</source>
        <translation>Hodnota bez DPH</translation>
    </message>
    <message>
        <source>Wartość brutto</source>
        <translation>Hodnota s DPH</translation>
    </message>
    <message>
        <source>Wartość netto</source>
        <translation>Hodnota bez DPH</translation>
    </message>
    <message>
        <source>Wydruk</source>
        <translation>Tisk</translation>
    </message>
    <message>
        <source>Zalecana aktualizacja danych.</source>
        <translation>Doporučujeme aktualizovat data.</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Obj.</translation>
    </message>
    <message>
        <source>Zobowiązania :</source>
        <translation>Závazky :</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  </source>
        <translation>[ Aktualizace dat :  </translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  błąd aktualizacji ]</source>
        <translation>[ Aktualizace dat :  chyba aktualizace ]</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  gotowe do podmiany ]</source>
        <translation>[ Aktualizace dat :  připraveno k výměně ]</translation>
    </message>
    <message>
        <source>Dostępna jest nowa wersja programu: %1.
Ten program zainstalowano w systemie i aktualizują go pakiety systemu; poproś administratora komputera o aktualizację.</source>
        <translation>Je k dispozici nová verze programu: %1.
Tento program je nainstalován v systému a aktualizují jej systémové balíčky; požádejte správce počítače o aktualizaci.</translation>
    </message>
    <message>
        <source>Nowa wersja odrzucona: %1.</source>
        <translation>Nová verze odmítnuta: %1.</translation>
    </message>
    <message>
        <source>Baza danych katalogu (db/tervin.db3) jest pusta lub uszkodzona: wyszukiwanie, drzewo pojazdów i opony nie będą działać. Pobierz katalog ponownie poleceniem „Aktualizacja danych”.</source>
        <translation>Databáze katalogu (db/tervin.db3) je prázdná nebo poškozená: vyhledávání, strom vozidel a pneumatiky nebudou fungovat. Stáhněte katalog znovu příkazem „Aktualizace dat“.</translation>
    </message>
</context>
<context>
    <name>TTDFormpoj</name>
    <message>
        <source> [KW]</source>
        <translation> [kW]</translation>
    </message>
    <message>
        <source> [ccm]</source>
        <translation> [ccm]</translation>
    </message>
    <message>
        <source> [kM]</source>
        <translation> [k]</translation>
    </message>
    <message>
        <source>Moc :</source>
        <translation>Výkon :</translation>
    </message>
    <message>
        <source>Rodzaj nadwozia :</source>
        <translation>Druh karoserie :</translation>
    </message>
    <message>
        <source>Rodzaj napędu :</source>
        <translation>Druh pohonu :</translation>
    </message>
    <message>
        <source>Rodzaj paliwa :</source>
        <translation>Druh paliva :</translation>
    </message>
    <message>
        <source>Rodzaj silnika :</source>
        <translation>Druh motoru :</translation>
    </message>
    <message>
        <source>Silnik :</source>
        <translation>Motor :</translation>
    </message>
</context>
<context>
    <name>TTDFormsearch</name>
    <message>
        <source>Zbyt wiele wyników zapytania </source>
        <translation>Příliš mnoho výsledků </translation>
    </message>
</context>
<context>
    <name>TTdSession</name>
    <message>
        <source>Serwis TecDoc jest niedostępny. Spróbuj ponownie później.</source>
        <translation>Služba TecDoc je nedostupná. Zkuste to prosím později.</translation>
    </message>
</context>
<context>
    <name>TZamForm</name>
    <message>
        <source>//BRAK DANYCH O MAGAZYNIE//</source>
        <translation>//CHYBÍ ÚDAJE O SKLADU//</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Ceny</translation>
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
        <source>Informacja</source>
        <translation>Informace</translation>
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
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Bez DPH</translation>
    </message>
    <message>
        <source>Paragon</source>
        <translation>Účtenka</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Skladové zásoby</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Zmień ilość na wielokrotność </source>
        <translation>Změňte množství na násobek </translation>
    </message>
</context>
<context>
    <name>TdCriteria</name>
    <message>
        <source>Ustaw filtr</source>
        <translation>Použít filtr</translation>
    </message>
    <message>
        <source>Wszystkie artykuły</source>
        <translation>Všechny výrobky</translation>
    </message>
</context>
<context>
    <name>TdParts</name>
    <message>
        <source>Cena katalogowa : </source>
        <translation>Katalogová cena : </translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Zamienniki</source>
        <translation>Náhrady</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Objednat</translation>
    </message>
</context>
<context>
    <name>TdSuppliers</name>
    <message>
        <source> [Wszyscy producenci]</source>
        <translation> [Všichni výrobci]</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>brak miejsca na dysku</source>
        <translation>na disku není místo</translation>
    </message>
    <message>
        <source>dysk jest tylko do odczytu</source>
        <translation>disk je pouze pro čtení</translation>
    </message>
    <message>
        <source>brak uprawnień do zapisu</source>
        <translation>chybí oprávnění k zápisu</translation>
    </message>
    <message>
        <source>błąd zapisu</source>
        <translation>chyba zápisu</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm10</name>
    <message>
        <source> Logowanie </source>
        <translation> Přihlášení </translation>
    </message>
    <message>
        <source>Hasło klienta :</source>
        <translation>Heslo zákazníka :</translation>
    </message>
    <message>
        <source>Nie można zapisać danych klienta.</source>
        <translation>Údaje zákazníka nelze uložit.</translation>
    </message>
    <message>
        <source>Numer klienta :</source>
        <translation>Číslo zákazníka :</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Ukončit</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Uložit</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm22</name>
    <message>
        <source>Język</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm23</name>
    <message>
        <source> Stany w magazynach </source>
        <translation> Stavy ve skladech </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm24</name>
    <message>
        <source> O katalogu </source>
        <translation> O katalogu </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm26</name>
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
    <name>zunar::app::TForm5</name>
    <message>
        <source> Informacja </source>
        <translation> Informace </translation>
    </message>
    <message>
        <source> Komunikat </source>
        <translation> Zpráva </translation>
    </message>
    <message>
        <source> Pytanie </source>
        <translation> Dotaz </translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Ano</translation>
    </message>
</context>
<context>
    <name>zunar::app::TMainForm</name>
    <message>
        <source>  Asygnaty  </source>
        <translation>  Dodací listy  </translation>
    </message>
    <message>
        <source>  Faktury  </source>
        <translation>  Faktury  </translation>
    </message>
    <message>
        <source>  Reklamacje  </source>
        <translation>  Reklamace  </translation>
    </message>
    <message>
        <source>  Rezerwacje  </source>
        <translation>  Rezervace  </translation>
    </message>
    <message>
        <source>  Rozrachunki  </source>
        <translation>  Saldo  </translation>
    </message>
    <message>
        <source> Informacje </source>
        <translation> Informace </translation>
    </message>
    <message>
        <source> Katalog towarów </source>
        <translation> Katalog zboží </translation>
    </message>
    <message>
        <source> Strona główna </source>
        <translation> Úvodní stránka </translation>
    </message>
    <message>
        <source> TecDoc </source>
        <translation> TecDoc </translation>
    </message>
    <message>
        <source> Zamówienia </source>
        <translation> Objednávky </translation>
    </message>
    <message>
        <source>Aktualizacja danych</source>
        <translation>Aktualizace dat</translation>
    </message>
    <message>
        <source>Asygnaty</source>
        <translation>Dodací listy</translation>
    </message>
    <message>
        <source>Czy zakończyć pracę programu ?</source>
        <translation>Ukončit program?</translation>
    </message>
    <message>
        <source>Dane klienta usunięte. Uruchom ponownie program.</source>
        <translation>Údaje zákazníka odstraněny. Spusťte program znovu.</translation>
    </message>
    <message>
        <source>Dane pobrane uruchom ponownie program.</source>
        <translation>Data stažena, spusťte program znovu.</translation>
    </message>
    <message>
        <source>Dane pobrano uruchom ponownie program.</source>
        <translation>Data stažena, spusťte program znovu.</translation>
    </message>
    <message>
        <source>Dokumenty</source>
        <translation>Doklady</translation>
    </message>
    <message>
        <source>Faktury</source>
        <translation>Faktury</translation>
    </message>
    <message>
        <source>Grupy towarowe</source>
        <translation>Skupiny zboží</translation>
    </message>
    <message>
        <source>Katalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>Katalog części samochodowych i zamówień hurtowni.</source>
        <translation>Katalog autodílů a objednávek velkoobchodu.</translation>
    </message>
    <message>
        <source>Katalog opon</source>
        <translation>Katalog pneumatik</translation>
    </message>
    <message>
        <source>Katalog towarów</source>
        <translation>Katalog zboží</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Nie można usunąć danych klienta.</source>
        <translation>Údaje zákazníka nelze odstranit.</translation>
    </message>
    <message>
        <source>O katalogu</source>
        <translation>O katalogu</translation>
    </message>
    <message>
        <source>Parametry lokalne</source>
        <translation>Místní parametry</translation>
    </message>
    <message>
        <source>Pobieranie baz proszę czekać.</source>
        <translation>Stahování databází, čekejte prosím.</translation>
    </message>
    <message>
        <source>Pobieranie danych nie powiodło się. Uruchom ponownie program.</source>
        <translation>Stažení dat se nezdařilo. Spusťte program znovu.</translation>
    </message>
    <message>
        <source>Pojazd</source>
        <translation>Vozidlo</translation>
    </message>
    <message>
        <source>Reklamacje</source>
        <translation>Reklamace</translation>
    </message>
    <message>
        <source>Rezerwacje</source>
        <translation>Rezervace</translation>
    </message>
    <message>
        <source>Rozrachunki</source>
        <translation>Saldo</translation>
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
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Szukaj towar</source>
        <translation>Hledat zboží</translation>
    </message>
    <message>
        <source>TecDoc</source>
        <translation>TecDoc</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Wersja</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Wg pojazdów</source>
        <translation>Podle vozidel</translation>
    </message>
    <message>
        <source>Zamówienia</source>
        <translation>Objednávky</translation>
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
        <source>Zunar pobieranie danych</source>
        <translation>Zunar stahování dat</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku konfiguracji: %1.</source>
        <translation>Konfigurační soubor nelze uložit: %1.</translation>
    </message>
</context>
<context>
    <name>zunar::app::TOPIS_KOM_FORM</name>
    <message>
        <source> Komentarz i opis rezerwacji </source>
        <translation> Komentář a popis rezervace </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Komentarz :</source>
        <translation>Komentář :</translation>
    </message>
    <message>
        <source>Opis :</source>
        <translation>Popis :</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Uložit</translation>
    </message>
</context>
<context>
    <name>zunar::app::Tpstringi</name>
    <message>
        <source>Aktualizacja bazy proszę czekać.</source>
        <translation>Aktualizace databáze, čekejte prosím.</translation>
    </message>
    <message>
        <source>Zunar aktualizacja danych</source>
        <translation>Zunar aktualizace dat</translation>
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
    <name>zunar::ui::TComplaintsPage</name>
    <message>
        <source>Brak dokumentów do reklamacji.</source>
        <translation>Žádné doklady k reklamaci.</translation>
    </message>
    <message>
        <source>Dokument reklamacji</source>
        <translation>Reklamační protokol</translation>
    </message>
    <message>
        <source>Niezakończone</source>
        <translation>Nevyřízené</translation>
    </message>
    <message>
        <source>Zakończone</source>
        <translation>Vyřízené</translation>
    </message>
    <message>
        <source>Zgłoszone</source>
        <translation>Nahlášené</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TDocumentListPage</name>
    <message>
        <source>Czerwiec</source>
        <translation>Červen</translation>
    </message>
    <message>
        <source>Dokument nr : </source>
        <translation>Doklad č. : </translation>
    </message>
    <message>
        <source>Faktura elektroniczna</source>
        <translation>Elektronická faktura</translation>
    </message>
    <message>
        <source>Grudzień</source>
        <translation>Prosinec</translation>
    </message>
    <message>
        <source>Katalog faktur elektronicznych</source>
        <translation>Složka elektronických faktur</translation>
    </message>
    <message>
        <source>Kwiecień</source>
        <translation>Duben</translation>
    </message>
    <message>
        <source>Lipiec</source>
        <translation>Červenec</translation>
    </message>
    <message>
        <source>Listopad</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>Luty</source>
        <translation>Únor</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Květen</translation>
    </message>
    <message>
        <source>Marzec</source>
        <translation>Březen</translation>
    </message>
    <message>
        <source>Październik</source>
        <translation>Říjen</translation>
    </message>
    <message>
        <source>Pobierz dokumenty</source>
        <translation>Načíst doklady</translation>
    </message>
    <message>
        <source>Pozycje dokumentu</source>
        <translation>Položky dokladu</translation>
    </message>
    <message>
        <source>Sierpień</source>
        <translation>Srpen</translation>
    </message>
    <message>
        <source>Styczeń</source>
        <translation>Leden</translation>
    </message>
    <message>
        <source>Wrzesień</source>
        <translation>Září</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku konfiguracji: %1.</source>
        <translation>Konfigurační soubor nelze uložit: %1.</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TDocumentTableModel</name>
    <message>
        <source>BRUTTO</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>MAGAZYN</source>
        <translation>SKLAD</translation>
    </message>
    <message>
        <source>NETTO</source>
        <translation>BEZ DPH</translation>
    </message>
    <message>
        <source>NUMER DOKUMENTU</source>
        <translation>ČÍSLO DOKLADU</translation>
    </message>
    <message>
        <source>WALUTA</source>
        <translation>MĚNA</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFORM_GRUPY</name>
    <message>
        <source> Grupy towarowe </source>
        <translation> Skupiny zboží </translation>
    </message>
    <message>
        <source>Filtruj</source>
        <translation>Filtrovat</translation>
    </message>
    <message>
        <source>Grupy towarowe :</source>
        <translation>Skupiny zboží :</translation>
    </message>
    <message>
        <source>Nadgrupy towarowe :</source>
        <translation>Nadskupiny zboží :</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Přerušit</translation>
    </message>
    <message>
        <source>Wyłącz filtr GRUPA :</source>
        <translation>Vypnout filtr SKUPINA :</translation>
    </message>
    <message>
        <source>Wyłącz filtr NADGRUPA :</source>
        <translation>Vypnout filtr NADSKUPINA :</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFORM_SZUKAJ</name>
    <message>
        <source> Szukaj w </source>
        <translation> Hledat v </translation>
    </message>
    <message>
        <source> Szukanie towarów </source>
        <translation> Hledání zboží </translation>
    </message>
    <message>
        <source>Dokładna wartość</source>
        <translation>Přesná hodnota</translation>
    </message>
    <message>
        <source>Ilość wyników :</source>
        <translation>Počet výsledků :</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Název zboží</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Přerušit</translation>
    </message>
    <message>
        <source>Sprecyzuj kryteria.</source>
        <translation>Upřesněte kritéria.</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symboly</translation>
    </message>
    <message>
        <source>Szukaj</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>Wpisz szukany ciąg znaków  (min.3 znaki) :</source>
        <translation>Zadejte hledaný text  (min. 3 znaky) :</translation>
    </message>
    <message>
        <source>Zbyt wiele wyników wyszukiwania.</source>
        <translation>Příliš mnoho výsledků hledání.</translation>
    </message>
    <message>
        <source>Błąd bazy danych wyszukiwania: </source>
        <translation>Chyba databáze vyhledávání: </translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm28</name>
    <message>
        <source> Wykaz dokumentów z towarem do reklamacji </source>
        <translation> Doklady se zbožím k reklamaci </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm29</name>
    <message>
        <source> Forma reklamacji : </source>
        <translation> Forma reklamace : </translation>
    </message>
    <message>
        <source> Oczekiwany sposób realizacji : </source>
        <translation> Požadované vyřízení : </translation>
    </message>
    <message>
        <source> Reklamacja </source>
        <translation> Reklamace </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Data demontażu (RRRR-MM-DD) :</source>
        <translation>Datum demontáže (RRRR-MM-DD) :</translation>
    </message>
    <message>
        <source>Data montażu (RRRR-MM-DD) :</source>
        <translation>Datum montáže (RRRR-MM-DD) :</translation>
    </message>
    <message>
        <source>Ilość reklamowanego produktu :</source>
        <translation>Reklamované množství :</translation>
    </message>
    <message>
        <source>Informacje o demontażu</source>
        <translation>Informace o demontáži</translation>
    </message>
    <message>
        <source>Informacje o montażu</source>
        <translation>Informace o montáži</translation>
    </message>
    <message>
        <source>Informacje o pojezdzie</source>
        <translation>Informace o vozidle</translation>
    </message>
    <message>
        <source>Informacje o realizacji</source>
        <translation>Informace o vyřízení</translation>
    </message>
    <message>
        <source>Informacje o reklamacji</source>
        <translation>Informace o reklamaci</translation>
    </message>
    <message>
        <source>Model samochodu :</source>
        <translation>Model vozidla :</translation>
    </message>
    <message>
        <source>Nr VIN :</source>
        <translation>VIN :</translation>
    </message>
    <message>
        <source>Nr rejestracyjny :</source>
        <translation>SPZ :</translation>
    </message>
    <message>
        <source>Nr seryjny produktu :</source>
        <translation>Sériové číslo výrobku :</translation>
    </message>
    <message>
        <source>Nr silnika :</source>
        <translation>Číslo motoru :</translation>
    </message>
    <message>
        <source>Odesłanie</source>
        <translation>Zaslání zpět</translation>
    </message>
    <message>
        <source>Pojemność silnika :</source>
        <translation>Objem motoru :</translation>
    </message>
    <message>
        <source>Przyczyna reklamacji :</source>
        <translation>Důvod reklamace :</translation>
    </message>
    <message>
        <source>Rok produkcji :</source>
        <translation>Rok výroby :</translation>
    </message>
    <message>
        <source>Stan licznika w trakcie demontażu :</source>
        <translation>Stav tachometru při demontáži :</translation>
    </message>
    <message>
        <source>Stan licznika w trakcie montażu :</source>
        <translation>Stav tachometru při montáži :</translation>
    </message>
    <message>
        <source>Wymiana towaru</source>
        <translation>Výměna zboží</translation>
    </message>
    <message>
        <source>Wyślij</source>
        <translation>Odeslat</translation>
    </message>
    <message>
        <source>Zezłomowanie</source>
        <translation>Sešrotování</translation>
    </message>
    <message>
        <source>Zwrot gotówki</source>
        <translation>Vrácení peněz</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm30</name>
    <message>
        <source> Struktura towarów </source>
        <translation> Struktura zboží </translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm9</name>
    <message>
        <source> Pozycje dokumentu  </source>
        <translation> Položky dokladu  </translation>
    </message>
    <message>
        <source>Wydruk pozycji</source>
        <translation>Tisk položek</translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormItem</name>
    <message>
        <source>Błąd pobierania.</source>
        <translation>Chyba stahování.</translation>
    </message>
    <message>
        <source>Informacje</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Numery OES</source>
        <translation>Čísla OES</translation>
    </message>
    <message>
        <source>Numery handlowe</source>
        <translation>Obchodní čísla</translation>
    </message>
    <message>
        <source>Zamów towar</source>
        <translation>Objednat zboží</translation>
    </message>
    <message>
        <source>Zastosowania</source>
        <translation>Použití</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormOpony</name>
    <message>
        <source> Katalog opon </source>
        <translation> Katalog pneumatik </translation>
    </message>
    <message>
        <source>Cofnij</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Katalog opon</source>
        <translation>Katalog pneumatik</translation>
    </message>
    <message>
        <source>Nośność</source>
        <translation>Index nosnosti</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Prędkosć</source>
        <translation>Rychlost</translation>
    </message>
    <message>
        <source>Sezon</source>
        <translation>Sezóna</translation>
    </message>
    <message>
        <source>Szerokość</source>
        <translation>Šířka</translation>
    </message>
    <message>
        <source>Szukaj</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Zamów towar</source>
        <translation>Objednat zboží</translation>
    </message>
    <message>
        <source>Zdjęcie</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Średnica</source>
        <translation>Průměr</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormPhotoView</name>
    <message>
        <source> Zdjęcia </source>
        <translation> Fotografie </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>ZDJĘCIE </source>
        <translation>FOTO </translation>
    </message>
    <message>
        <source>]- Zdjęcia</source>
        <translation>]- Fotografie</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormTREE</name>
    <message>
        <source>   Moc:</source>
        <translation>   Výkon:</translation>
    </message>
    <message>
        <source>   Zawory:</source>
        <translation>   Ventily:</translation>
    </message>
    <message>
        <source> Cylindry :</source>
        <translation> Válce :</translation>
    </message>
    <message>
        <source> Silnik :</source>
        <translation> Motor :</translation>
    </message>
    <message>
        <source> Struktura towarów </source>
        <translation> Struktura zboží </translation>
    </message>
    <message>
        <source>* [Wszystkie typy modelu]</source>
        <translation>* [Všechny typy modelu]</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Přerušit</translation>
    </message>
    <message>
        <source>Wczytaj drzewko kategorii</source>
        <translation>Načíst strom kategorií</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormZAM</name>
    <message>
        <source> Zamienniki   </source>
        <translation> Náhrady   </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Zamienniki towaru : </source>
        <translation>Náhrady zboží : </translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm_pow_wl</name>
    <message>
        <source> Powiązania własne </source>
        <translation> Vlastní vazby </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Konec</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TInfoPanel</name>
    <message>
        <source>Kopiuj</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Opis</source>
        <translation>Popis</translation>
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
        <source>Zamów towar</source>
        <translation>Objednat zboží</translation>
    </message>
    <message>
        <source>Zdjęcie</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Zgłoś reklamację</source>
        <translation>Nahlásit reklamaci</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TPositionsTableModel</name>
    <message>
        <source>BRUTTO</source>
        <translation>S DPH</translation>
    </message>
    <message>
        <source>ILOŚĆ</source>
        <translation>MNOŽSTVÍ</translation>
    </message>
    <message>
        <source>NAZWA</source>
        <translation>NÁZEV</translation>
    </message>
    <message>
        <source>NETTO</source>
        <translation>BEZ DPH</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>SYMBOL</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>DPH</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TSettlementsPage</name>
    <message>
        <source>Bilans</source>
        <translation>Bilance</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TTDFormpoj</name>
    <message>
        <source> TecDoc - pojazdy </source>
        <translation> TecDoc - vozidla </translation>
    </message>
    <message>
        <source> [KW]/ </source>
        <translation> [kW]/ </translation>
    </message>
    <message>
        <source> [kM]</source>
        <translation> [k]</translation>
    </message>
    <message>
        <source>&lt;&lt; Cofnij</source>
        <translation>&lt;&lt; Zpět</translation>
    </message>
    <message>
        <source>Ciężarowe</source>
        <translation>Nákladní</translation>
    </message>
    <message>
        <source>Historia</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>Kategorie części &gt;&gt;</source>
        <translation>Kategorie dílů &gt;&gt;</translation>
    </message>
    <message>
        <source>Marka</source>
        <translation>Značka</translation>
    </message>
    <message>
        <source>Moc : </source>
        <translation>Výkon : </translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Osobowe</source>
        <translation>Osobní</translation>
    </message>
    <message>
        <source>Pojemność : </source>
        <translation>Objem : </translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Silnik : </source>
        <translation>Motor : </translation>
    </message>
    <message>
        <source>Szukaj kategorii</source>
        <translation>Hledat kategorii</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Wykaz producentów &gt;&gt;</source>
        <translation>Seznam výrobců &gt;&gt;</translation>
    </message>
    <message>
        <source>Nadwozie</source>
        <translation>Karoserie</translation>
    </message>
    <message>
        <source>Sprzęgło</source>
        <translation>Spojka</translation>
    </message>
    <message>
        <source>Układ kierowniczy</source>
        <translation>Řízení</translation>
    </message>
    <message>
        <source>Chłodzenie silnika</source>
        <translation>Chlazení motoru</translation>
    </message>
    <message>
        <source>Silnik</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Oświetlenie</source>
        <translation>Osvětlení</translation>
    </message>
    <message>
        <source>Zawieszenie</source>
        <translation>Zavěšení</translation>
    </message>
    <message>
        <source>Ogrzewanie i klimatyzacja</source>
        <translation>Topení a klimatizace</translation>
    </message>
    <message>
        <source>Wycieraczki</source>
        <translation>Stěrače</translation>
    </message>
    <message>
        <source>Układ wydechowy</source>
        <translation>Výfukový systém</translation>
    </message>
    <message>
        <source>Napęd pasowy i rozrząd</source>
        <translation>Řemenový pohon a rozvody</translation>
    </message>
    <message>
        <source>Uszczelki</source>
        <translation>Těsnění</translation>
    </message>
    <message>
        <source>Zapłon i żarzenie</source>
        <translation>Zapalování a žhavení</translation>
    </message>
    <message>
        <source>Hamulce</source>
        <translation>Brzdy</translation>
    </message>
    <message>
        <source>Lusterka</source>
        <translation>Zrcátka</translation>
    </message>
    <message>
        <source>Filtry</source>
        <translation>Filtry</translation>
    </message>
    <message>
        <source>Instalacja elektryczna</source>
        <translation>Elektroinstalace</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TTDFormsearch</name>
    <message>
        <source> TecDoc - symbole </source>
        <translation> TecDoc - čísla </translation>
    </message>
    <message>
        <source>&lt;&lt; Cofnij / Nowe wyszukiwanie </source>
        <translation>&lt;&lt; Zpět / Nové hledání </translation>
    </message>
    <message>
        <source>Kody EAN</source>
        <translation>Kódy EAN</translation>
    </message>
    <message>
        <source>Numery OE/OES</source>
        <translation>Čísla OE/OES</translation>
    </message>
    <message>
        <source>Numery handlowe i użytkowe towarów</source>
        <translation>Obchodní a uživatelská čísla</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Symbole towarów</source>
        <translation>Čísla výrobků</translation>
    </message>
    <message>
        <source>Szukaj w TecDoc</source>
        <translation>Hledat v TecDoc</translation>
    </message>
    <message>
        <source>Szukanie przybliżone</source>
        <translation>Přibližné hledání</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TTyreLabel</name>
    <message>
        <source>Etykieta opony UE</source>
        <translation>Štítek pneumatiky EU</translation>
    </message>
    <message>
        <source>Hałas zewnętrzny:</source>
        <translation>Vnější hluk:</translation>
    </message>
    <message>
        <source>Opór toczenia</source>
        <translation>Valivý odpor</translation>
    </message>
    <message>
        <source>Przyczepność</source>
        <translation>Přilnavost</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TZamForm</name>
    <message>
        <source> Kalkulacja ceny dla klienta </source>
        <translation> Kalkulace ceny pro zákazníka </translation>
    </message>
    <message>
        <source> Rezerwacja towaru  </source>
        <translation> Rezervace zboží  </translation>
    </message>
    <message>
        <source> Sprzedaż </source>
        <translation> Prodej </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Množství</translation>
    </message>
    <message>
        <source>Magazyn</source>
        <translation>Sklad</translation>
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
        <source>Nie udało się wysłać zamówienia do serwera.</source>
        <translation>Objednávku se nepodařilo odeslat na server.</translation>
    </message>
    <message>
        <source>Nowa rezerwacja</source>
        <translation>Nová rezervace</translation>
    </message>
    <message>
        <source>Opis         :</source>
        <translation>Popis        :</translation>
    </message>
    <message>
        <source>Serwer nie przyjął zamówienia.</source>
        <translation>Server objednávku nepřijal.</translation>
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
        <source>Zamówienie</source>
        <translation>Objednávka</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TdEntryDelegate</name>
    <message>
        <source> [KW]/ </source>
        <translation> [kW]/ </translation>
    </message>
    <message>
        <source> [kM]</source>
        <translation> [k]</translation>
    </message>
    <message>
        <source>Moc : </source>
        <translation>Výkon : </translation>
    </message>
    <message>
        <source>Pojemność : </source>
        <translation>Objem : </translation>
    </message>
    <message>
        <source>Silnik : </source>
        <translation>Motor : </translation>
    </message>
</context>
<context>
    <name>zunar::update::TForm13</name>
    <message>
        <source>Oczekiwanie na zakonczenie programu głownego..</source>
        <translation>Čekání na ukončení hlavního programu..</translation>
    </message>
    <message>
        <source>Zunar aktualizacja</source>
        <translation>Zunar aktualizace</translation>
    </message>
    <message>
        <source>Nie można zainstalować nowej wersji programu (%1). Program uruchomi się w dotychczasowej wersji.</source>
        <translation>Novou verzi programu nelze nainstalovat (%1). Program se spustí v dosavadní verzi.</translation>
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
