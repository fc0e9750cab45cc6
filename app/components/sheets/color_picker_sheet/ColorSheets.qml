pragma Singleton
// The role colour sheets: the preset sheet ("Save") and the free picker ("Select"), both "Pick a Color".
// presets(c) answers an object whose finished(picked) gives the chosen colour as 32-bit ARGB, or undefined.
// The custom-colour button of the preset sheet opens the free picker with c, never a preset picked meanwhile.
// One sheet shows at a time, so the colour being chosen lives here.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

QtObject {
    id: sheets
    // The free picker's width: 300 in a sheet, 216 beside the desktop role editor's colour field.
    property int pickerWidth: 300
    property color startColor: "white"
    property var chosen: undefined
    readonly property string pickColor: "pickColor"

    property Component pending: Component { QtObject { signal finished(var picked) } }

    function presets(color) {
        const answer = pending.createObject(sheets)
        sheets.startColor = color
        sheets.chosen = undefined
        const result = DialogHost.showSheet({ child: presetsBody, title: Tr.rlPickColor,
                                              backgroundColor: Theme.tokens.colors.background02,
                                              sheetOptions: { useMinHeight: false, trailing: saveAction } })
        result.finished.connect(function() {
            if (result.hasValue && result.value === sheets.pickColor) {
                const free = sheets.picker(color)
                free.finished.connect(function(picked) { answer.finished(picked); answer.destroy() })
                return
            }
            answer.finished(result.hasValue ? result.value : undefined)
            answer.destroy()
        })
        return answer
    }

    function picker(color) {
        const answer = pending.createObject(sheets)
        sheets.startColor = color
        sheets.chosen = RoleColors.argb(color)
        const result = DialogHost.showSheet({ child: pickerBody, title: Tr.rlPickColor,
                                              backgroundColor: Theme.tokens.colors.background02,
                                              sheetOptions: { useMinHeight: false, trailing: selectAction } })
        result.finished.connect(function() {
            answer.finished(result.hasValue ? result.value : undefined)
            answer.destroy()
        })
        return answer
    }

    property Component presetsBody: Component {
        ColorPresetsPicker {
            id: grid
            objectName: "colorPresetsPicker"
            selectedColor: sheets.startColor
            onPicked: (c) => sheets.chosen = RoleColors.argb(c)
            onCustomRequested: DialogHost.popRoute(grid, sheets.pickColor)
        }
    }
    property Component pickerBody: Component {
        Item {
            implicitWidth: sheets.pickerWidth + 32
            implicitHeight: hsv.implicitHeight + 32
            ColorHsvPicker {
                id: hsv
                objectName: "colorHsvPicker"
                x: 16
                y: 16
                width: sheets.pickerWidth
                color: sheets.startColor
                onPicked: (c) => sheets.chosen = RoleColors.argb(c)
            }
        }
    }
    property Component saveAction: Component {
        AppTextButton {
            id: save
            objectName: "colorSheetSave"
            label: Tr.rlSave
            pressHandler: () => DialogHost.popRoute(save, sheets.chosen === undefined ? null : sheets.chosen)
        }
    }
    property Component selectAction: Component {
        AppTextButton {
            id: select
            objectName: "colorSheetSelect"
            label: Tr.rlSelect
            pressHandler: () => DialogHost.popRoute(select, sheets.chosen)
        }
    }
}
