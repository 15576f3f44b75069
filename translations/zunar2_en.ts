<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pl_PL">
<context>
    <name>DataInstall</name>
    <message>
        <source>w katalogu db jest folder o tej nazwie, nie plik</source>
        <translation>the db folder holds a folder of this name, not a file</translation>
    </message>
</context>
<context>
    <name>OfferPositioning</name>
    <message>
        <source>Tego towaru nie ma w ofercie.</source>
        <translation>This product is not in the offer.</translation>
    </message>
    <message>
        <source>Serwer nie podał cen i stanów tego towaru. Zamówienie nie jest teraz możliwe.</source>
        <translation>The server did not send the prices and stock of this product. It cannot be ordered now.</translation>
    </message>
    <message>
        <source>Przerwano oczekiwanie na ceny i stany tego towaru. Zamówienie nie jest teraz możliwe.</source>
        <translation>Waiting for the prices and stock of this product was stopped. It cannot be ordered now.</translation>
    </message>
</context>
<context>
    <name>TComplaintDocument</name>
    <message>
        <source>Data : [data]
Numer reklamacji : [numer]/[mg]</source>
        <translation>Date : [data]
Complaint number : [numer]/[mg]</translation>
    </message>
    <message>
        <source>Data : [licznikdemontazdata]</source>
        <translation>Date : [licznikdemontazdata]</translation>
    </message>
    <message>
        <source>Data : [licznikmontazdata]</source>
        <translation>Date : [licznikmontazdata]</translation>
    </message>
    <message>
        <source>Dokument reklamacji</source>
        <translation>Complaint document</translation>
    </message>
    <message>
        <source>Forma reklamacji :</source>
        <translation>Form of the complaint :</translation>
    </message>
    <message>
        <source>Ilość : [ilosc]</source>
        <translation>Quantity : [ilosc]</translation>
    </message>
    <message>
        <source>Informacje o części :</source>
        <translation>Part information :</translation>
    </message>
    <message>
        <source>Informacje o demontażu :</source>
        <translation>Removal information :</translation>
    </message>
    <message>
        <source>Informacje o montażu :</source>
        <translation>Fitting information :</translation>
    </message>
    <message>
        <source>Informacje o samochodzie :</source>
        <translation>Vehicle information :</translation>
    </message>
    <message>
        <source>Model : [markamodel]</source>
        <translation>Model : [markamodel]</translation>
    </message>
    <message>
        <source>Nazwa : [nazwa]</source>
        <translation>Name : [nazwa]</translation>
    </message>
    <message>
        <source>Nr rejestracyjny : [nrrejestracyjny]</source>
        <translation>Registration no. : [nrrejestracyjny]</translation>
    </message>
    <message>
        <source>Nr seryjny : [nrseryjny]</source>
        <translation>Serial no. : [nrseryjny]</translation>
    </message>
    <message>
        <source>Nr. silnika : [nrsilnika]</source>
        <translation>Engine no. : [nrsilnika]</translation>
    </message>
    <message>
        <source>Oczekiwany sposób realizacji reklamacji :</source>
        <translation>Expected settlement of the complaint :</translation>
    </message>
    <message>
        <source>Pojemność : [pojemnosc]</source>
        <translation>Capacity : [pojemnosc]</translation>
    </message>
    <message>
        <source>Przyczyna reklamacji :</source>
        <translation>Reason for the complaint :</translation>
    </message>
    <message>
        <source>Reklamujący :</source>
        <translation>Complainant :</translation>
    </message>
    <message>
        <source>Rok : [rok]</source>
        <translation>Year : [rok]</translation>
    </message>
    <message>
        <source>Stan licznika : [licznikdemontaz]</source>
        <translation>Odometer : [licznikdemontaz]</translation>
    </message>
    <message>
        <source>Stan licznika : [licznikmontaz]</source>
        <translation>Odometer : [licznikmontaz]</translation>
    </message>
    <message>
        <source>Symbol : [symbol]</source>
        <translation>Code : [symbol]</translation>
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
        <translation>Updating the program, please wait.</translation>
    </message>
    <message>
        <source>Błąd pobierania pliku.</source>
        <translation>File download failed.</translation>
    </message>
    <message>
        <source>Pobieranie aktualnej wersji programu, proszę czekać.</source>
        <translation>Downloading the current version of the program, please wait.</translation>
    </message>
    <message>
        <source>Restart programu.</source>
        <translation>Restarting the program.</translation>
    </message>
    <message>
        <source>Nie można zapisać nowej wersji programu: </source>
        <translation>The new version of the program cannot be saved: </translation>
    </message>
</context>
<context>
    <name>TDocumentListPage</name>
    <message>
        <source>Dokumenty elektroniczne pobrano.</source>
        <translation>Electronic documents downloaded.</translation>
    </message>
    <message>
        <source>Brak postaci elektronicznej.</source>
        <translation>No electronic form.</translation>
    </message>
    <message>
        <source>Serwer odmówił pobrania faktury: nie przyjął numeru klienta lub hasła. Sprawdź dane logowania lub spróbuj ponownie za kilka minut.</source>
        <translation>The server refused to hand over the invoice: it did not accept the customer number or password. Check your login details or try again in a few minutes.</translation>
    </message>
    <message>
        <source>Nie można pobrać faktury: serwer jest niedostępny lub zgłosił błąd. Spróbuj ponownie później.</source>
        <translation>The invoice cannot be downloaded: the server cannot be reached or reported an error. Try again later.</translation>
    </message>
    <message>
        <source>Nie można zapisać faktury w wybranym katalogu.</source>
        <translation>Cannot save the invoice in the chosen folder.</translation>
    </message>
    <message>
        <source>Serwer nie przysłał faktury w postaci pliku PDF. Wcześniej pobrany plik pozostał bez zmian. Spróbuj ponownie później.</source>
        <translation>The server did not send the invoice as a PDF file. The file downloaded earlier was left as it was. Try again later.</translation>
    </message>
    <message>
        <source>Nie można zapisać faktury: brak miejsca na dysku. Wcześniej pobrany plik pozostał bez zmian. Zwolnij miejsce i spróbuj ponownie.</source>
        <translation>The invoice cannot be saved: the disk is full. The file downloaded before is unchanged. Free some space and try again.</translation>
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
    <name>TForm13</name>
    <message>
        <source>Instalacja danych nie powiodła się: %1</source>
        <translation>The data installation failed: %1</translation>
    </message>
    <message>
        <source>brak podpisu</source>
        <translation>no signature</translation>
    </message>
    <message>
        <source>niepoprawny podpis</source>
        <translation>invalid signature</translation>
    </message>
    <message>
        <source>nieczytelny klucz aktualizacji</source>
        <translation>unreadable update key</translation>
    </message>
</context>
<context>
    <name>TForm26</name>
    <message>
        <source> Informacji o dostępności pozycji zamówienia </source>
        <translation> Availability of the order items </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Res.</translation>
    </message>
    <message>
        <source>Dostępność w czasie</source>
        <translation>Availability in time</translation>
    </message>
    <message>
        <source>Jm</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Place order</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Ord.</translation>
    </message>
</context>
<context>
    <name>TForm28</name>
    <message>
        <source>Błąd dodawania reklamacji.</source>
        <translation>Error adding the complaint.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Dokument</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>MG</source>
        <translation>WH</translation>
    </message>
    <message>
        <source>Reklamacje dodano.</source>
        <translation>Complaint added.</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>TFormItem</name>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Dokument</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Element zestawu</source>
        <translation>Part of the set</translation>
    </message>
    <message>
        <source>Foto z TD</source>
        <translation>TecDoc pictures</translation>
    </message>
    <message>
        <source>Ilość w jednostce pakowania</source>
        <translation>Quantity per packing unit</translation>
    </message>
    <message>
        <source>Jednostka pakowania</source>
        <translation>Packing unit</translation>
    </message>
    <message>
        <source>KW</source>
        <translation>kW</translation>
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
        <source>Kryteria dla pojazdu </source>
        <translation>Criteria for the vehicle </translation>
    </message>
    <message>
        <source>Kryteria towaru </source>
        <translation>Article criteria </translation>
    </message>
    <message>
        <source>NAZWA</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Numer EAN</source>
        <translation>EAN number</translation>
    </message>
    <message>
        <source>Numery OE/OES </source>
        <translation>OE/OES numbers </translation>
    </message>
    <message>
        <source>Numery handlowe </source>
        <translation>Trade numbers </translation>
    </message>
    <message>
        <source>OD - DO</source>
        <translation>FROM - TO</translation>
    </message>
    <message>
        <source>Obraz</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Producent</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Zastąpił artykuł </source>
        <translation>Replaced the article </translation>
    </message>
    <message>
        <source>Zawartość zestawu</source>
        <translation>Contents of the set</translation>
    </message>
    <message>
        <source>Został zastąpiony przez artykuł </source>
        <translation>Replaced by the article </translation>
    </message>
    <message>
        <source>ccm</source>
        <translation>ccm</translation>
    </message>
    <message>
        <source>kM</source>
        <translation>HP</translation>
    </message>
</context>
<context>
    <name>TFormOpony</name>
    <message>
        <source>Całoroczne</source>
        <translation>All-season</translation>
    </message>
    <message>
        <source>Cena katalogowa : </source>
        <translation>Catalogue price : </translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Informacje</source>
        <translation>Details</translation>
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
        <source>Lato</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Nośność/Prędkość</source>
        <translation>Load/Speed</translation>
    </message>
    <message>
        <source>Sezon</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Szerokość/Profil/Średnica/Typ</source>
        <translation>Width/Profile/Diameter/Type</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Zima</source>
        <translation>Winter</translation>
    </message>
</context>
<context>
    <name>TFormPhotoView</name>
    <message>
        <source> Opis towaru </source>
        <translation> Product description </translation>
    </message>
</context>
<context>
    <name>TFormTREE</name>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Choose</translation>
    </message>
</context>
<context>
    <name>TFormZAM</name>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Wybierz</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source> Informacja </source>
        <translation> Information </translation>
    </message>
    <message>
        <source> Pytanie </source>
        <translation> Question </translation>
    </message>
    <message>
        <source> dzień/dni. </source>
        <translation> day(s). </translation>
    </message>
    <message>
        <source> magazyny: </source>
        <translation> warehouses: </translation>
    </message>
    <message>
        <source>Blok.</source>
        <translation>Res.</translation>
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
        <source>Brak połączenia z serwerem lub autoryzacji użytkownika.</source>
        <translation>No connection to the server or no user authorisation.</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Błąd wejścia/wyjścia: %1</source>
        <translation>I/O error: %1</translation>
    </message>
    <message>
        <source>Cena Brutto</source>
        <translation>Gross price</translation>
    </message>
    <message>
        <source>Cena Netto</source>
        <translation>Net price</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Czy usunąć całe zamówienie ?</source>
        <translation>Delete the whole order?</translation>
    </message>
    <message>
        <source>Czy usunąć pozycję zamówienia ?</source>
        <translation>Delete the order item?</translation>
    </message>
    <message>
        <source>Czy zatwierdzić zamówienie ?</source>
        <translation>Confirm the order?</translation>
    </message>
    <message>
        <source>DATA PŁATNOŚCI</source>
        <translation>DUE DATE</translation>
    </message>
    <message>
        <source>DATA WYSTAWIENIA</source>
        <translation>ISSUE DATE</translation>
    </message>
    <message>
        <source>DNI PO TERMINIE</source>
        <translation>DAYS OVERDUE</translation>
    </message>
    <message>
        <source>DOKUMENT</source>
        <translation>DOCUMENT</translation>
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
        <source>Data </source>
        <translation>Date </translation>
    </message>
    <message>
        <source>Dokument </source>
        <translation>Document </translation>
    </message>
    <message>
        <source>Dokument : </source>
        <translation>Document : </translation>
    </message>
    <message>
        <source>Dostępność</source>
        <translation>Availability</translation>
    </message>
    <message>
        <source>Grupy</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>KOMENTARZ : </source>
        <translation>COMMENT : </translation>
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
        <source>Komentarz </source>
        <translation>Comment </translation>
    </message>
    <message>
        <source>Krotność</source>
        <translation>Multiple</translation>
    </message>
    <message>
        <source>Magazyn </source>
        <translation>Warehouse </translation>
    </message>
    <message>
        <source>Należności :</source>
        <translation>Receivables :</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>OPIS : </source>
        <translation>DESCRIPTION : </translation>
    </message>
    <message>
        <source>Opis </source>
        <translation>Notes </translation>
    </message>
    <message>
        <source>P/F</source>
        <translation>R/I</translation>
    </message>
    <message>
        <source>POZOSTAŁO DO ZAPŁATY</source>
        <translation>LEFT TO PAY</translation>
    </message>
    <message>
        <source>Parametry</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Pozycja została skasowana</source>
        <translation>The item has been deleted</translation>
    </message>
    <message>
        <source>Realizuj</source>
        <translation>Place order</translation>
    </message>
    <message>
        <source>Saldo :</source>
        <translation>Balance :</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Symbole oryginałów</source>
        <translation>Original numbers</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Usuń pozycje</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>Vat</source>
        <translation>VAT</translation>
    </message>
    <message>
        <source>WALUTA.</source>
        <translation>CURRENCY.</translation>
    </message>
    <message>
        <source>WARTOŚĆ BRUTTO</source>
        <translation>GROSS VALUE</translation>
    </message>
    <message>
        <source>Waluta </source>
        <translation>Currency </translation>
    </message>
    <message>
        <source>Wartość Brutto</source>
        <translation>Gross value</translation>
    </message>
    <message>
        <source>Wartość Netto</source>
        <translation>Net value</translation>
    </message>
    <message>
        <source>Wartość brutto</source>
        <translation>Gross value</translation>
    </message>
    <message>
        <source>Wartość netto</source>
        <translation>Net value</translation>
    </message>
    <message>
        <source>Wydruk</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Zalecana aktualizacja danych.</source>
        <translation>A data update is recommended.</translation>
    </message>
    <message>
        <source>Zam.</source>
        <translation>Ord.</translation>
    </message>
    <message>
        <source>Zobowiązania :</source>
        <translation>Liabilities :</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  </source>
        <translation>[ Data update :  </translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  błąd aktualizacji ]</source>
        <translation>[ Data update :  update error ]</translation>
    </message>
    <message>
        <source>[ Aktualizacja danych :  gotowe do podmiany ]</source>
        <translation>[ Data update :  ready to be swapped ]</translation>
    </message>
    <message>
        <source>Dostępna jest nowa wersja programu: %1.
Ten program zainstalowano w systemie i aktualizują go pakiety systemu; poproś administratora komputera o aktualizację.</source>
        <translation>A new version of the program is available: %1.
This program is installed in the system and is updated by the system&apos;s packages; ask the computer&apos;s administrator to update it.</translation>
    </message>
    <message>
        <source>Nowa wersja odrzucona: %1.</source>
        <translation>New version refused: %1.</translation>
    </message>
    <message>
        <source>Baza danych katalogu (db/tervin.db3) jest pusta lub uszkodzona: wyszukiwanie, drzewo pojazdów i opony nie będą działać. Pobierz katalog ponownie poleceniem „Aktualizacja danych”.</source>
        <translation>The catalogue database (db/tervin.db3) is empty or damaged: the search, the vehicle tree and the tyres will not work. Download the catalogue again with “Data update”.</translation>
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
        <translation> [HP]</translation>
    </message>
    <message>
        <source>Moc :</source>
        <translation>Power :</translation>
    </message>
    <message>
        <source>Rodzaj nadwozia :</source>
        <translation>Body type :</translation>
    </message>
    <message>
        <source>Rodzaj napędu :</source>
        <translation>Drive type :</translation>
    </message>
    <message>
        <source>Rodzaj paliwa :</source>
        <translation>Fuel type :</translation>
    </message>
    <message>
        <source>Rodzaj silnika :</source>
        <translation>Engine type :</translation>
    </message>
    <message>
        <source>Silnik :</source>
        <translation>Engine :</translation>
    </message>
</context>
<context>
    <name>TTDFormsearch</name>
    <message>
        <source>Zbyt wiele wyników zapytania </source>
        <translation>Too many results </translation>
    </message>
</context>
<context>
    <name>TTdSession</name>
    <message>
        <source>Serwis TecDoc jest niedostępny. Spróbuj ponownie później.</source>
        <translation>The TecDoc service is unavailable. Please try again later.</translation>
    </message>
</context>
<context>
    <name>TZamForm</name>
    <message>
        <source>//BRAK DANYCH O MAGAZYNIE//</source>
        <translation>//NO WAREHOUSE DATA//</translation>
    </message>
    <message>
        <source>Brutto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Ceny</source>
        <translation>Prices</translation>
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
        <source>Informacja</source>
        <translation>Information</translation>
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
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Paragon</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Stany magazynowe</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Zmień ilość na wielokrotność </source>
        <translation>Change the quantity to a multiple of </translation>
    </message>
</context>
<context>
    <name>TdCriteria</name>
    <message>
        <source>Ustaw filtr</source>
        <translation>Apply filter</translation>
    </message>
    <message>
        <source>Wszystkie artykuły</source>
        <translation>All articles</translation>
    </message>
</context>
<context>
    <name>TdParts</name>
    <message>
        <source>Cena katalogowa : </source>
        <translation>Catalogue price : </translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Zamienniki</source>
        <translation>Replacements</translation>
    </message>
    <message>
        <source>Zamów</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>TdSuppliers</name>
    <message>
        <source> [Wszyscy producenci]</source>
        <translation> [All suppliers]</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>brak miejsca na dysku</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>dysk jest tylko do odczytu</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>brak uprawnień do zapisu</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>błąd zapisu</source>
        <translation>write error</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm10</name>
    <message>
        <source> Logowanie </source>
        <translation> Log in </translation>
    </message>
    <message>
        <source>Hasło klienta :</source>
        <translation>Client password :</translation>
    </message>
    <message>
        <source>Nie można zapisać danych klienta.</source>
        <translation>The client data could not be saved.</translation>
    </message>
    <message>
        <source>Numer klienta :</source>
        <translation>Client number :</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm22</name>
    <message>
        <source>Język</source>
        <translation>Language</translation>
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
        <translation> Stock in warehouses </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm24</name>
    <message>
        <source> O katalogu </source>
        <translation> About the catalogue </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>zunar::app::TForm26</name>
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
    <name>zunar::app::TForm5</name>
    <message>
        <source> Informacja </source>
        <translation> Information </translation>
    </message>
    <message>
        <source> Komunikat </source>
        <translation> Message </translation>
    </message>
    <message>
        <source> Pytanie </source>
        <translation> Question </translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>zunar::app::TMainForm</name>
    <message>
        <source>  Asygnaty  </source>
        <translation>  Delivery notes  </translation>
    </message>
    <message>
        <source>  Faktury  </source>
        <translation>  Invoices  </translation>
    </message>
    <message>
        <source>  Reklamacje  </source>
        <translation>  Complaints  </translation>
    </message>
    <message>
        <source>  Rezerwacje  </source>
        <translation>  Reservations  </translation>
    </message>
    <message>
        <source>  Rozrachunki  </source>
        <translation>  Settlements  </translation>
    </message>
    <message>
        <source> Informacje </source>
        <translation> Information </translation>
    </message>
    <message>
        <source> Katalog towarów </source>
        <translation> Product catalogue </translation>
    </message>
    <message>
        <source> Strona główna </source>
        <translation> Home page </translation>
    </message>
    <message>
        <source> TecDoc </source>
        <translation> TecDoc </translation>
    </message>
    <message>
        <source> Zamówienia </source>
        <translation> Orders </translation>
    </message>
    <message>
        <source>Aktualizacja danych</source>
        <translation>Data update</translation>
    </message>
    <message>
        <source>Asygnaty</source>
        <translation>Delivery notes</translation>
    </message>
    <message>
        <source>Czy zakończyć pracę programu ?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>Dane klienta usunięte. Uruchom ponownie program.</source>
        <translation>Client data removed. Please restart the program.</translation>
    </message>
    <message>
        <source>Dane pobrane uruchom ponownie program.</source>
        <translation>Data downloaded, please restart the program.</translation>
    </message>
    <message>
        <source>Dane pobrano uruchom ponownie program.</source>
        <translation>Data downloaded, please restart the program.</translation>
    </message>
    <message>
        <source>Dokumenty</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Faktury</source>
        <translation>Invoices</translation>
    </message>
    <message>
        <source>Grupy towarowe</source>
        <translation>Product groups</translation>
    </message>
    <message>
        <source>Katalog</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>Katalog części samochodowych i zamówień hurtowni.</source>
        <translation>The wholesaler&apos;s catalogue of car parts and ordering.</translation>
    </message>
    <message>
        <source>Katalog opon</source>
        <translation>Tyre catalogue</translation>
    </message>
    <message>
        <source>Katalog towarów</source>
        <translation>Product catalogue</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Nie można usunąć danych klienta.</source>
        <translation>The client data could not be removed.</translation>
    </message>
    <message>
        <source>O katalogu</source>
        <translation>About the catalogue</translation>
    </message>
    <message>
        <source>Parametry lokalne</source>
        <translation>Local parameters</translation>
    </message>
    <message>
        <source>Pobieranie baz proszę czekać.</source>
        <translation>Downloading the databases, please wait.</translation>
    </message>
    <message>
        <source>Pobieranie danych nie powiodło się. Uruchom ponownie program.</source>
        <translation>Downloading the data failed. Restart the program.</translation>
    </message>
    <message>
        <source>Pojazd</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Reklamacje</source>
        <translation>Complaints</translation>
    </message>
    <message>
        <source>Rezerwacje</source>
        <translation>Reservations</translation>
    </message>
    <message>
        <source>Rozrachunki</source>
        <translation>Settlements</translation>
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
        <source>Symbol</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Szukaj towar</source>
        <translation>Find a product</translation>
    </message>
    <message>
        <source>TecDoc</source>
        <translation>TecDoc</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Wersja</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Wg pojazdów</source>
        <translation>By vehicle</translation>
    </message>
    <message>
        <source>Zamówienia</source>
        <translation>Orders</translation>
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
        <source>Zunar pobieranie danych</source>
        <translation>Zunar data download</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku konfiguracji: %1.</source>
        <translation>The configuration file could not be saved: %1.</translation>
    </message>
</context>
<context>
    <name>zunar::app::TOPIS_KOM_FORM</name>
    <message>
        <source> Komentarz i opis rezerwacji </source>
        <translation> Reservation comment and description </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Komentarz :</source>
        <translation>Comment :</translation>
    </message>
    <message>
        <source>Opis :</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>zunar::app::Tpstringi</name>
    <message>
        <source>Aktualizacja bazy proszę czekać.</source>
        <translation>Updating the database, please wait.</translation>
    </message>
    <message>
        <source>Zunar aktualizacja danych</source>
        <translation>Zunar data update</translation>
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
    <name>zunar::ui::TComplaintsPage</name>
    <message>
        <source>Brak dokumentów do reklamacji.</source>
        <translation>No documents to complain about.</translation>
    </message>
    <message>
        <source>Dokument reklamacji</source>
        <translation>Complaint document</translation>
    </message>
    <message>
        <source>Niezakończone</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Zakończone</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Zgłoszone</source>
        <translation>Reported</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TDocumentListPage</name>
    <message>
        <source>Czerwiec</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Dokument nr : </source>
        <translation>Document no. : </translation>
    </message>
    <message>
        <source>Faktura elektroniczna</source>
        <translation>Electronic invoice</translation>
    </message>
    <message>
        <source>Grudzień</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Katalog faktur elektronicznych</source>
        <translation>Electronic invoice folder</translation>
    </message>
    <message>
        <source>Kwiecień</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Lipiec</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Listopad</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Luty</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Marzec</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Październik</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Pobierz dokumenty</source>
        <translation>Get documents</translation>
    </message>
    <message>
        <source>Pozycje dokumentu</source>
        <translation>Document items</translation>
    </message>
    <message>
        <source>Sierpień</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Styczeń</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Wrzesień</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku konfiguracji: %1.</source>
        <translation>The configuration file could not be saved: %1.</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TDocumentTableModel</name>
    <message>
        <source>BRUTTO</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>MAGAZYN</source>
        <translation>WAREHOUSE</translation>
    </message>
    <message>
        <source>NETTO</source>
        <translation>NET</translation>
    </message>
    <message>
        <source>NUMER DOKUMENTU</source>
        <translation>DOCUMENT NUMBER</translation>
    </message>
    <message>
        <source>WALUTA</source>
        <translation>CURRENCY</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFORM_GRUPY</name>
    <message>
        <source> Grupy towarowe </source>
        <translation> Product groups </translation>
    </message>
    <message>
        <source>Filtruj</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Grupy towarowe :</source>
        <translation>Product groups :</translation>
    </message>
    <message>
        <source>Nadgrupy towarowe :</source>
        <translation>Parent groups :</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Wyłącz filtr GRUPA :</source>
        <translation>Filter off GROUP :</translation>
    </message>
    <message>
        <source>Wyłącz filtr NADGRUPA :</source>
        <translation>Filter off PARENT GROUP :</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFORM_SZUKAJ</name>
    <message>
        <source> Szukaj w </source>
        <translation> Search in </translation>
    </message>
    <message>
        <source> Szukanie towarów </source>
        <translation> Product search </translation>
    </message>
    <message>
        <source>Dokładna wartość</source>
        <translation>Exact value</translation>
    </message>
    <message>
        <source>Ilość wyników :</source>
        <translation>Number of results :</translation>
    </message>
    <message>
        <source>Nazwa towaru</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sprecyzuj kryteria.</source>
        <translation>Narrow the criteria.</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Szukaj</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Wpisz szukany ciąg znaków  (min.3 znaki) :</source>
        <translation>Enter the text to search for  (min. 3 characters) :</translation>
    </message>
    <message>
        <source>Zbyt wiele wyników wyszukiwania.</source>
        <translation>Too many search results.</translation>
    </message>
    <message>
        <source>Błąd bazy danych wyszukiwania: </source>
        <translation>Search database error: </translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm28</name>
    <message>
        <source> Wykaz dokumentów z towarem do reklamacji </source>
        <translation> Documents with the product to complain about </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm29</name>
    <message>
        <source> Forma reklamacji : </source>
        <translation> Form of the complaint : </translation>
    </message>
    <message>
        <source> Oczekiwany sposób realizacji : </source>
        <translation> Expected settlement : </translation>
    </message>
    <message>
        <source> Reklamacja </source>
        <translation> Complaint </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Data demontażu (RRRR-MM-DD) :</source>
        <translation>Removal date (YYYY-MM-DD) :</translation>
    </message>
    <message>
        <source>Data montażu (RRRR-MM-DD) :</source>
        <translation>Fitting date (YYYY-MM-DD) :</translation>
    </message>
    <message>
        <source>Ilość reklamowanego produktu :</source>
        <translation>Quantity complained about :</translation>
    </message>
    <message>
        <source>Informacje o demontażu</source>
        <translation>Removal information</translation>
    </message>
    <message>
        <source>Informacje o montażu</source>
        <translation>Fitting information</translation>
    </message>
    <message>
        <source>Informacje o pojezdzie</source>
        <translation>Vehicle information</translation>
    </message>
    <message>
        <source>Informacje o realizacji</source>
        <translation>Settlement information</translation>
    </message>
    <message>
        <source>Informacje o reklamacji</source>
        <translation>Complaint information</translation>
    </message>
    <message>
        <source>Model samochodu :</source>
        <translation>Car model :</translation>
    </message>
    <message>
        <source>Nr VIN :</source>
        <translation>VIN :</translation>
    </message>
    <message>
        <source>Nr rejestracyjny :</source>
        <translation>Registration no. :</translation>
    </message>
    <message>
        <source>Nr seryjny produktu :</source>
        <translation>Product serial no. :</translation>
    </message>
    <message>
        <source>Nr silnika :</source>
        <translation>Engine no. :</translation>
    </message>
    <message>
        <source>Odesłanie</source>
        <translation>Sending back</translation>
    </message>
    <message>
        <source>Pojemność silnika :</source>
        <translation>Engine capacity :</translation>
    </message>
    <message>
        <source>Przyczyna reklamacji :</source>
        <translation>Reason for the complaint :</translation>
    </message>
    <message>
        <source>Rok produkcji :</source>
        <translation>Year of manufacture :</translation>
    </message>
    <message>
        <source>Stan licznika w trakcie demontażu :</source>
        <translation>Odometer at removal :</translation>
    </message>
    <message>
        <source>Stan licznika w trakcie montażu :</source>
        <translation>Odometer at fitting :</translation>
    </message>
    <message>
        <source>Wymiana towaru</source>
        <translation>Replacement of goods</translation>
    </message>
    <message>
        <source>Wyślij</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Zezłomowanie</source>
        <translation>Scrapping</translation>
    </message>
    <message>
        <source>Zwrot gotówki</source>
        <translation>Cash refund</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm30</name>
    <message>
        <source> Struktura towarów </source>
        <translation> Product structure </translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm9</name>
    <message>
        <source> Pozycje dokumentu  </source>
        <translation> Document items  </translation>
    </message>
    <message>
        <source>Wydruk pozycji</source>
        <translation>Print items</translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormItem</name>
    <message>
        <source>Błąd pobierania.</source>
        <translation>Download failed.</translation>
    </message>
    <message>
        <source>Informacje</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Numery OES</source>
        <translation>OES numbers</translation>
    </message>
    <message>
        <source>Numery handlowe</source>
        <translation>Trade numbers</translation>
    </message>
    <message>
        <source>Zamów towar</source>
        <translation>Order product</translation>
    </message>
    <message>
        <source>Zastosowania</source>
        <translation>Applications</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormOpony</name>
    <message>
        <source> Katalog opon </source>
        <translation> Tyre catalogue </translation>
    </message>
    <message>
        <source>Cofnij</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Katalog opon</source>
        <translation>Tyre catalogue</translation>
    </message>
    <message>
        <source>Nośność</source>
        <translation>Load index</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Prędkosć</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Sezon</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Szerokość</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Szukaj</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Zamów towar</source>
        <translation>Order product</translation>
    </message>
    <message>
        <source>Zdjęcie</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Średnica</source>
        <translation>Diameter</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormPhotoView</name>
    <message>
        <source> Zdjęcia </source>
        <translation> Photos </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>ZDJĘCIE </source>
        <translation>PHOTO </translation>
    </message>
    <message>
        <source>]- Zdjęcia</source>
        <translation>]- Photos</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormTREE</name>
    <message>
        <source>   Moc:</source>
        <translation>   Power:</translation>
    </message>
    <message>
        <source>   Zawory:</source>
        <translation>   Valves:</translation>
    </message>
    <message>
        <source> Cylindry :</source>
        <translation> Cylinders :</translation>
    </message>
    <message>
        <source> Silnik :</source>
        <translation> Engine :</translation>
    </message>
    <message>
        <source> Struktura towarów </source>
        <translation> Product structure </translation>
    </message>
    <message>
        <source>* [Wszystkie typy modelu]</source>
        <translation>* [All types of the model]</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Wczytaj drzewko kategorii</source>
        <translation>Load category tree</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TFormZAM</name>
    <message>
        <source> Zamienniki   </source>
        <translation> Replacements   </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Zamienniki towaru : </source>
        <translation>Replacements of product : </translation>
    </message>
</context>
<context>
    <name>zunar::ui::TForm_pow_wl</name>
    <message>
        <source> Powiązania własne </source>
        <translation> Own vehicle links </translation>
    </message>
    <message>
        <source>Wyjście</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TInfoPanel</name>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Opis</source>
        <translation>Description</translation>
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
        <source>Zamów towar</source>
        <translation>Order product</translation>
    </message>
    <message>
        <source>Zdjęcie</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Zgłoś reklamację</source>
        <translation>Report a complaint</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TPositionsTableModel</name>
    <message>
        <source>BRUTTO</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>ILOŚĆ</source>
        <translation>QTY</translation>
    </message>
    <message>
        <source>NAZWA</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>NETTO</source>
        <translation>NET</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>VAT</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TSettlementsPage</name>
    <message>
        <source>Bilans</source>
        <translation>Balance</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TTDFormpoj</name>
    <message>
        <source> TecDoc - pojazdy </source>
        <translation> TecDoc - vehicles </translation>
    </message>
    <message>
        <source> [KW]/ </source>
        <translation> [kW]/ </translation>
    </message>
    <message>
        <source> [kM]</source>
        <translation> [HP]</translation>
    </message>
    <message>
        <source>&lt;&lt; Cofnij</source>
        <translation>&lt;&lt; Back</translation>
    </message>
    <message>
        <source>Ciężarowe</source>
        <translation>Trucks</translation>
    </message>
    <message>
        <source>Historia</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Kategorie części &gt;&gt;</source>
        <translation>Part categories &gt;&gt;</translation>
    </message>
    <message>
        <source>Marka</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>Moc : </source>
        <translation>Power : </translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Osobowe</source>
        <translation>Cars</translation>
    </message>
    <message>
        <source>Pojemność : </source>
        <translation>Capacity : </translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Silnik : </source>
        <translation>Engine : </translation>
    </message>
    <message>
        <source>Szukaj kategorii</source>
        <translation>Find a category</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Wykaz producentów &gt;&gt;</source>
        <translation>Suppliers &gt;&gt;</translation>
    </message>
    <message>
        <source>Nadwozie</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Sprzęgło</source>
        <translation>Clutch</translation>
    </message>
    <message>
        <source>Układ kierowniczy</source>
        <translation>Steering</translation>
    </message>
    <message>
        <source>Chłodzenie silnika</source>
        <translation>Engine cooling</translation>
    </message>
    <message>
        <source>Silnik</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>Oświetlenie</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>Zawieszenie</source>
        <translation>Suspension</translation>
    </message>
    <message>
        <source>Ogrzewanie i klimatyzacja</source>
        <translation>Heating and air conditioning</translation>
    </message>
    <message>
        <source>Wycieraczki</source>
        <translation>Wipers</translation>
    </message>
    <message>
        <source>Układ wydechowy</source>
        <translation>Exhaust system</translation>
    </message>
    <message>
        <source>Napęd pasowy i rozrząd</source>
        <translation>Belt drive and timing</translation>
    </message>
    <message>
        <source>Uszczelki</source>
        <translation>Gaskets</translation>
    </message>
    <message>
        <source>Zapłon i żarzenie</source>
        <translation>Ignition and glow plugs</translation>
    </message>
    <message>
        <source>Hamulce</source>
        <translation>Brakes</translation>
    </message>
    <message>
        <source>Lusterka</source>
        <translation>Mirrors</translation>
    </message>
    <message>
        <source>Filtry</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Instalacja elektryczna</source>
        <translation>Electrical system</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TTDFormsearch</name>
    <message>
        <source> TecDoc - symbole </source>
        <translation> TecDoc - numbers </translation>
    </message>
    <message>
        <source>&lt;&lt; Cofnij / Nowe wyszukiwanie </source>
        <translation>&lt;&lt; Back / New search </translation>
    </message>
    <message>
        <source>Kody EAN</source>
        <translation>EAN codes</translation>
    </message>
    <message>
        <source>Numery OE/OES</source>
        <translation>OE/OES numbers</translation>
    </message>
    <message>
        <source>Numery handlowe i użytkowe towarów</source>
        <translation>Trade and user numbers</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Symbole towarów</source>
        <translation>Article numbers</translation>
    </message>
    <message>
        <source>Szukaj w TecDoc</source>
        <translation>Search TecDoc</translation>
    </message>
    <message>
        <source>Szukanie przybliżone</source>
        <translation>Approximate search</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TTyreLabel</name>
    <message>
        <source>Etykieta opony UE</source>
        <translation>EU tyre label</translation>
    </message>
    <message>
        <source>Hałas zewnętrzny:</source>
        <translation>External noise:</translation>
    </message>
    <message>
        <source>Opór toczenia</source>
        <translation>Rolling resistance</translation>
    </message>
    <message>
        <source>Przyczepność</source>
        <translation>Wet grip</translation>
    </message>
</context>
<context>
    <name>zunar::ui::TZamForm</name>
    <message>
        <source> Kalkulacja ceny dla klienta </source>
        <translation> Price calculation for the customer </translation>
    </message>
    <message>
        <source> Rezerwacja towaru  </source>
        <translation> Product reservation  </translation>
    </message>
    <message>
        <source> Sprzedaż </source>
        <translation> Sale </translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ilość</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Magazyn</source>
        <translation>Warehouse</translation>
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
        <source>Nie udało się wysłać zamówienia do serwera.</source>
        <translation>The order could not be sent to the server.</translation>
    </message>
    <message>
        <source>Nowa rezerwacja</source>
        <translation>New reservation</translation>
    </message>
    <message>
        <source>Opis         :</source>
        <translation>Description  :</translation>
    </message>
    <message>
        <source>Serwer nie przyjął zamówienia.</source>
        <translation>The server did not accept the order.</translation>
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
        <source>Zamówienie</source>
        <translation>Order</translation>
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
        <translation> [HP]</translation>
    </message>
    <message>
        <source>Moc : </source>
        <translation>Power : </translation>
    </message>
    <message>
        <source>Pojemność : </source>
        <translation>Capacity : </translation>
    </message>
    <message>
        <source>Silnik : </source>
        <translation>Engine : </translation>
    </message>
</context>
<context>
    <name>zunar::update::TForm13</name>
    <message>
        <source>Oczekiwanie na zakonczenie programu głownego..</source>
        <translation>Waiting for the main program to end..</translation>
    </message>
    <message>
        <source>Zunar aktualizacja</source>
        <translation>Zunar update</translation>
    </message>
    <message>
        <source>Nie można zainstalować nowej wersji programu (%1). Program uruchomi się w dotychczasowej wersji.</source>
        <translation>The new version of the program cannot be installed (%1). The program starts in its current version.</translation>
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
