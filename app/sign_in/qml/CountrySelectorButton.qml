// The country and dial-code selector inside the phone field: "CN+86" and a
// drop-down arrow; a click opens the searchable list 55 below, 343 by 300, fading in over 100 ms.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: selector
    objectName: "countrySelectorButton"
    signal chosen(bool clearPhone)
    implicitWidth: row.implicitWidth
    implicitHeight: 24

    CountryListModel { id: countries }

    Row {
        id: row
        spacing: 2
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "countryLabel"
            text: countries.selectedLabel
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.tokens.colors.text01
            anchors.verticalCenter: parent.verticalCenter
        }
        KvlIcon { codePoint: 0xF28F; size: 16; color: Theme.tokens.colors.text03; anchors.verticalCenter: parent.verticalCenter }
    }
    MouseArea {
        objectName: "countrySelector"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: selector.open = !selector.open
    }

    property bool open: false
    onOpenChanged: if (open) listLoader.active = true
    readonly property Item dropDownPanel: open ? panel : null

    // The drop-down floats over the whole window, 55 below the selector; it belongs to the
    // selector and goes with it.
    Rectangle {
        id: panel
        objectName: "countryDropDown"
        parent: selector.Window.window ? selector.Window.window.contentItem : selector
        z: 1000
        visible: selector.open
        opacity: selector.open ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
        width: 343
        height: 300
        radius: 8
        color: Theme.tokens.colors.background01
        border.width: 1
        border.color: Theme.tokens.colors.border01
        function place() {
            const p = selector.mapToItem(parent, 0, 55)
            x = p.x
            y = p.y
        }
        onVisibleChanged: if (visible) place()
        MouseArea { anchors.fill: parent }  // taps inside stay inside
        // The search field and the list are made the first time the list opens, then kept with what was typed:
        // the sign-in screen opens on e-mail, where the phone field and its selector stay hidden.
        Loader {
            id: listLoader
            anchors.fill: parent
            active: false
            sourceComponent: Item {
                SignInTextField {
                    id: search
                    objectName: "countrySearch"
                    x: 8; y: 8
                    width: parent.width - 16
                    hint: Tr.countrySearch
                    onTextChanged: countries.query = text
                }
                ListView {
                    objectName: "countryList"
                    x: 8
                    y: search.y + 52
                    width: parent.width - 16
                    height: parent.height - y - 8
                    clip: true
                    model: countries
                    delegate: Text {
                        required property int index
                        required property string label
                        width: ListView.view.width
                        height: 32
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: label
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text01
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                const clear = countries.choose(index)
                                selector.open = false
                                selector.chosen(clear)
                            }
                        }
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: countries.count === 0
                        text: Tr.noCountryFound
                        font.family: Theme.controls.fontFamily
                        color: Theme.tokens.colors.text03
                    }
                }
            }
        }
    }
}
