// The searchable country list of the selector sheet: a pinned search bar over the countries with their dial
// codes; a tap reports the country (onSelected closes the sheet with it).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: list
    // Called with {name, isoCode, iso3Code, dialCode}.
    property var onSelected: null
    readonly property alias model: countries

    CountryListModel { id: countries }

    Rectangle {
        id: bar
        width: parent.width
        height: 56
        z: 1
        color: Theme.tokens.colors.background02
        UiSearch {
            objectName: "countrySearch"
            anchors.fill: parent
            anchors.margins: 10
            hintText: Tr.countrySearchHint
            onChanged: text => countries.query = text
        }
    }
    ListView {
        id: view
        objectName: "countryList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: countries
        visible: countries.count > 0
        delegate: CountryListTile {
            width: view.width
            onTapped: {
                if (typeof list.onSelected === "function")
                    list.onSelected(countries.country(index))
            }
        }
    }
    EmptyView {
        objectName: "noCountry"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: countries.count === 0
        size: "medium"
        illustration: "EmptyGray"
        text: Tr.noCountryFound
    }
}
