// The calendar panel: a month grid with month paging and a year list, and "Cancel" / "OK" at the bottom right.
// Days outside firstDate..lastDate cannot be picked.
import QtQuick
import QtQuick.Controls
import Korvella.Design
import Korvella.L10n

PanelCard {
    id: panel
    property date initialDate: new Date()
    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2100, 11, 31)
    property var onDatePicked: null
    property var onCancel: null
    property var onConfirm: null

    // The calendar starts on firstDate when initialDate lies before it.
    readonly property date startDate: initialDate < firstDate ? firstDate : initialDate
    property date picked: startDate
    property int shownYear: startDate.getFullYear()
    property int shownMonth: startDate.getMonth()
    property bool choosingYear: false

    function dayOnly(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()) }
    function selectable(d) { return dayOnly(d) >= dayOnly(firstDate) && dayOnly(d) <= dayOnly(lastDate) }
    function sameDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }
    function page(step) {
        const m = shownMonth + step
        shownYear += Math.floor(m / 12)
        shownMonth = (m % 12 + 12) % 12
    }
    function pick(d) {
        if (!selectable(d))
            return
        picked = dayOnly(d)
        if (typeof onDatePicked === "function")
            onDatePicked(picked)
    }

    implicitWidth: 360
    implicitHeight: 384

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Item {
            width: parent.width
            height: 32
            Text {
                id: header
                objectName: "calendarHeader"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: Qt.locale(Tr.localeName).standaloneMonthName(panel.shownMonth) + " " + panel.shownYear
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: panel.choosingYear = !panel.choosingYear
                }
            }
            KvlIcon {
                anchors.left: header.right
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                codePoint: panel.choosingYear ? 0xF1B4 : 0xF1B1
                size: 16
                color: Theme.tokens.colors.text03
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                visible: !panel.choosingYear
                Repeater {
                    model: [-1, 1]
                    Text {
                        required property int modelData
                        objectName: modelData < 0 ? "previousMonth" : "nextMonth"
                        text: modelData < 0 ? "\u2039" : "\u203A"
                        width: 28
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 22
                        color: Theme.tokens.colors.text02
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: panel.page(parent.modelData)
                        }
                    }
                }
            }
        }

        DayOfWeekRow {
            width: parent.width
            visible: !panel.choosingYear
            locale: Qt.locale(Tr.localeName)
            delegate: Text {
                required property string shortName
                text: shortName
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: Theme.tokens.colors.text02
            }
        }

        MonthGrid {
            id: grid
            objectName: "monthGrid"
            width: parent.width
            height: 246
            visible: !panel.choosingYear
            year: panel.shownYear
            month: panel.shownMonth
            locale: Qt.locale(Tr.localeName)
            delegate: Item {
                id: cell
                required property var model
                readonly property bool inMonth: model.month === grid.month
                readonly property bool allowed: panel.selectable(model.date)
                readonly property bool chosen: panel.sameDay(model.date, panel.picked)
                objectName: inMonth ? "day" + model.day : ""
                implicitWidth: 40
                implicitHeight: 36
                Rectangle {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    radius: 16
                    color: cell.chosen && cell.inMonth ? Theme.tokens.colors.primary03 : "transparent"
                }
                Text {
                    anchors.centerIn: parent
                    text: cell.model.day
                    visible: cell.inMonth
                    font.pixelSize: 14
                    color: cell.chosen ? "#ffffff" : Theme.tokens.colors.text01
                    opacity: cell.allowed ? 1 : 0.35
                }
            }
            onClicked: date => { if (date.getMonth() === grid.month) panel.pick(date) }
        }

        GridView {
            id: years
            objectName: "yearList"
            width: parent.width
            height: 280
            visible: panel.choosingYear
            clip: true
            cellWidth: width / 4
            cellHeight: 44
            model: panel.lastDate.getFullYear() - panel.firstDate.getFullYear() + 1
            delegate: Item {
                required property int index
                readonly property int year: panel.firstDate.getFullYear() + index
                width: years.cellWidth
                height: years.cellHeight
                Rectangle {
                    anchors.centerIn: parent
                    width: 64
                    height: 32
                    radius: 16
                    color: parent.year === panel.shownYear ? Theme.tokens.colors.primary03 : "transparent"
                }
                Text {
                    anchors.centerIn: parent
                    text: parent.year
                    font.pixelSize: 14
                    color: parent.year === panel.shownYear ? "#ffffff" : Theme.tokens.colors.text01
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { panel.shownYear = parent.year; panel.choosingYear = false }
                }
            }
            onVisibleChanged: if (visible) positionViewAtIndex(panel.shownYear - panel.firstDate.getFullYear(), GridView.Center)
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        spacing: 8
        AppTextButton {
            objectName: "calendarCancel"
            label: Tr.cancel
            pressHandler: function() { if (typeof panel.onCancel === "function") panel.onCancel() }
        }
        AppTextButton {
            objectName: "calendarOk"
            label: Tr.ok
            pressHandler: function() { if (typeof panel.onConfirm === "function") panel.onConfirm() }
        }
    }
}
