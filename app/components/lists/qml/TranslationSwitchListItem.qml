// The switch that turns on automatic translation of a channel: alone it saves each flip, in a form it is the
// field "translate" and saves with the form.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components

Item {
    id: root
    property string channelId: ""
    property bool asFormItem: false
    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    TranslationSwitch { id: prefs; channelId: root.channelId }

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.asFormItem ? inForm : alone
    }
    Component {
        id: alone
        SwitchListItem {
            objectName: "translationSwitch"
            title: Tr.enableAutoTranslate
            leadingIcon: 0xF2B4
            value: prefs.value
            changeHandler: (on) => prefs.flip(on)
        }
    }
    Component {
        id: inForm
        PowerFormItem {
            id: field
            name: "translate"
            SwitchListItem {
                objectName: "translationSwitch"
                width: root.width
                title: Tr.enableAutoTranslate
                leadingIcon: 0xF2B4
                value: field.value ? !!field.value.auto : prefs.value
                changeHandler: (on) => field.didChange(prefs.withAuto(field.value, on))
            }
        }
    }
}
