#pragma once

// A record of the skills table; no fields yet.
class SkillInfo {};
