import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

Item {
    id: root
    width: 900
    height: 800

    Shots { id: shots; test: testCase }

    Component {
        id: boundSwitch
        PowerForm {
            id: form
            width: 360
            property var log: []
            validateMode: ValidateMode.onChange
            onChanged: (name, value) => log.push(name + "=" + value)
            SwitchListItem { width: 360; name: "notify"; title: "Notifications" }
        }
    }
    Component {
        id: disabledSwitch
        FormSection {
            width: 360
            disabled: true
            property int flips: 0
            SwitchListItem { objectName: "row"; title: "Locked"; value: true; changeHandler: (v) => flips++ }
        }
    }
    Component {
        id: checkRow
        CheckListItem {
            width: 360
            title: "Pick me"
            property var told: []
            changeHandler: (v) => { told.push(v); value = v }
        }
    }
    Component {
        id: radioForm
        PowerForm {
            width: 360
            initValue: ({ size: "s" })
            RadioGroupField {
                width: 360
                name: "size"
                title: "Size"
                items: [{ title: "Small", value: "s" }, { title: "Large", value: "l", subtitle: "Twice the room" }]
            }
        }
    }
    Component {
        id: looseRadio
        RadioListItem { width: 360; title: "Alone"; value: 1 }
    }

    KorvellaTestCase {
        id: testCase
        name: "ChoiceRows"
        when: windowShown

        function rows(item, name) {
            const found = []
            const walk = (i) => {
                if (i.objectName === name) found.push(i)
                for (let k = 0; k < i.children.length; ++k) walk(i.children[k])
            }
            walk(item)
            return found
        }

        function test_bound_switch_of_an_absent_field_is_off_and_flips_through_the_form() {
            const form = createTemporaryObject(boundSwitch, root)
            waitForRendering(form)
            const sw = findChild(form, "switch")
            verify(!sw.checked)
            mouseClick(sw)
            compare(form.formState.getFieldValue("notify"), true)
            compare(form.log, ["notify=true"])
            tryCompare(sw, "checked", true, 10000)
        }

        // A row that loses its name leaves the form and reports to its handler; one that gains a name again
        // shows and sets the field.
        function test_a_switch_row_follows_its_name() {
            const form = createTemporaryObject(boundSwitch, root)
            waitForRendering(form)
            const item = findChild(form, "rowArea").parent.parent
            const told = []
            item.changeHandler = (v) => told.push(v)
            item.name = ""
            const sw = findChild(form, "switch")
            mouseClick(sw)
            compare(told, [true])
            compare(form.log, [])
            item.name = "notify"
            mouseClick(sw)
            compare(form.log, ["notify=true"])
            tryCompare(sw, "checked", true, 10000)
            compare(told, [true])
        }

        function test_a_disabled_switch_row_does_not_react() {
            const section = createTemporaryObject(disabledSwitch, root)
            waitForRendering(section)
            const sw = findChild(section, "switch")
            compare(sw.opacity, 0.5)
            compare(findChild(section, "rowArea").parent.opacity, 0.5)
            mouseClick(sw)
            mouseClick(findChild(section, "rowArea"))
            compare(section.flips, 0)
        }

        function test_a_tap_anywhere_on_a_check_row_toggles() {
            const row = createTemporaryObject(checkRow, root)
            waitForRendering(row)
            mouseClick(row, 20, row.height / 2)
            compare(row.told, [true])
            mouseClick(findChild(row, "checkBox"))
            compare(row.told, [true, false])
        }

        function test_choosing_the_second_radio_sets_the_field() {
            const form = createTemporaryObject(radioForm, root)
            waitForRendering(form)
            const radios = rows(form, "radio")
            compare(radios.length, 2)
            verify(radios[0].checked)
            mouseClick(radios[1].parent.parent.parent)  // the row
            compare(form.formState.getFieldValue("size"), "l")
            tryCompare(radios[1], "checked", true, 10000)
            verify(!radios[0].checked)
        }

        function test_a_radio_row_outside_a_group_does_nothing() {
            const row = createTemporaryObject(looseRadio, root)
            waitForRendering(row)
            verify(row.group === null)
            mouseClick(row)
            verify(!findChild(row, "radio").checked)
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery)
            shots.save(gallery, "choice_rows.png")
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    PowerForm {
                        width: 380
                        initValue: ({ dnd: true, mode: 2 })
                        Column {
                            width: 380
                            FormSection {
                                width: 380
                                title: "Switches"
                                SwitchListItem { title: "Do not disturb"; name: "dnd" }
                                SwitchListItem { title: "Sounds"; subtitle: "Play a sound for new messages"; value: false; changeHandler: (v) => {} }
                                SwitchListItem { title: "Locked"; value: true; disabled: true; changeHandler: (v) => {} }
                            }
                            FormSection {
                                width: 380
                                title: "Checks"
                                CheckListItem { title: "Images"; value: true; changeHandler: (v) => {} }
                                CheckListItem { title: "Videos"; value: false; changeHandler: (v) => {} }
                            }
                            RadioGroupField {
                                width: 380
                                name: "mode"
                                title: "Mode"
                                items: [{ title: "Automatic", value: 1 }, { title: "Manual", value: 2, subtitle: "Choose every time" }]
                            }
                        }
                    }
                }
            }
        }
    }
}
